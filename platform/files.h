#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// File access by ANSI (code page 932) path, as the rest of the system names
// files. Each call converts the path to the operating system's own form.
namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

std::filesystem::path NativePath(std::string_view ansiPath);
std::string AnsiPath(const std::filesystem::path& native);

// The whole file. Throws EFOpenError naming the path and the system's reason.
std::string ReadFileBytes(const std::string& ansiPath);

// Creates or replaces the file. Throws EFCreateError naming the path and the reason.
void WriteFileBytes(const std::string& ansiPath, std::string_view bytes);
// Replaces the file in one step: the bytes go to a new file beside it, which
// is flushed to disk and renamed over the path, so that a reader finds the
// old content or the new, never a part, and a failure leaves the old file as
// it was. A replaced file keeps its permissions. A link at the path is
// refused, never followed. Throws EFCreateError naming the path and the reason.
void ReplaceFileBytes(const std::string& ansiPath, std::string_view bytes);
// Adds to the end of the file, creating it when missing. Throws EFCreateError.
void AppendFileBytes(const std::string& ansiPath, std::string_view bytes);

// Creates the file only when nothing is at the path (a link counts, even one
// whose target is gone) and writes the bytes: false when something is there,
// so that no file is ever replaced. A write that fails removes the file again.
// Throws EFCreateError for any other failure.
bool CreateNewFileBytes(const std::string& ansiPath, std::string_view bytes);

// A file being made anew, for content written in pieces: created only when
// nothing is at the path, and removed again unless kept, so that a write that
// fails or is abandoned leaves no part of a file behind.
class NewFile {
  public:
    // Nothing when something is at the path. Throws EFCreateError.
    static std::unique_ptr<NewFile> Create(const std::string& ansiPath);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Throws EFCreateError.
    void Write(std::string_view bytes);
    // Closes the file and keeps it. Throws EFCreateError, having removed it.
    void Keep();

  private:
    NewFile(std::string ansiPath, int descriptor)
        : path_(std::move(ansiPath)), descriptor_(descriptor) {}

    std::string path_;
    int descriptor_;
};

// The size of an existing regular file that this process can open for
// reading; nothing when it cannot be opened, is no regular file, or its size
// cannot be read.
std::optional<std::uintmax_t> ReadableFileSize(const std::string& ansiPath);

// Something exists at the path; a link counts when its target exists.
bool PathExists(const std::string& ansiPath);
bool IsFolder(const std::string& ansiPath);

// Creates one folder; false when it could not be made (it may exist already).
bool CreateFolder(const std::string& ansiPath);

// Makes the folder the current folder; false when it cannot be entered.
bool SetCurrentFolder(const std::string& ansiPath);

// Removes the folder with everything in it, for good. Never throws.
void RemoveFolder(const std::string& ansiPath);

}  // namespace platform
