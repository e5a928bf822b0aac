#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native_handle.h"

// File access by path, in the system's own form (platform/path_text.h): the
// path reaches the system exactly as given. Failures name the path as text.
namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The whole of a regular file. Throws EFOpenError naming the path and the
// system's reason, also for anything that is no regular file: a named pipe
// is turned down at once, never waited on.
std::string ReadFileBytes(const std::string& path);

// Creates or replaces the file in place. Throws EFCreateError naming the
// path and the reason.
void WriteFileBytes(const std::string& path, std::string_view bytes);
// Adds to the end of the file, creating it when missing. Throws EFCreateError.
void AppendFileBytes(const std::string& path, std::string_view bytes);

// Creates the file, or replaces it whole, so that a reader at any moment
// finds the old file or the new one and never a part of either: the bytes
// go to a new file beside it, which is flushed to disk and then takes its
// name. A replaced file keeps its permissions. A link at the path is
// replaced by the file; its target is never written. A failure leaves the
// old file as it was, and no new file beside it. New files left beside it by
// replacements whose process was killed outright go first.
// Throws EFCreateError naming the path and the reason.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

// Creates the file only when nothing is at the path (a link counts, even one
// whose target is gone) and writes the bytes: false when something is there,
// so that no file is ever replaced. A write that fails removes the file again.
// Throws EFCreateError for any other failure.
bool CreateNewFileBytes(const std::string& path, std::string_view bytes);

// A file being made anew, for content written in pieces: created only when
// nothing is at the path, and removed again unless kept, so that a write that
// fails or is abandoned leaves no part of a file behind.
class NewFile {
  public:
    // Nothing when something is at the path. Throws EFCreateError.
    static std::unique_ptr<NewFile> Create(const std::string& path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Throws EFCreateError.
    void Write(std::string_view bytes);
    // Closes the file and keeps it. Throws EFCreateError, having removed it.
    void Keep();

  private:
    NewFile(std::string path, NativeHandle descriptor)
        : path_(std::move(path)), descriptor_(descriptor) {}

    std::string path_;
    NativeHandle descriptor_;
};

// The size of an existing regular file that this process can open for
// reading; nothing when it cannot be opened, is no regular file, or its size
// cannot be read.
std::optional<std::uintmax_t> ReadableFileSize(const std::string& path);

// A regular file that this process may run as a program (a link is followed).
bool IsProgramFile(const std::string& path);

// Something exists at the path; a link counts when its target exists.
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);

// A folder in which this process may make files, as far as the system's
// rights and a read-only mount tell before trying.
bool IsWritableFolder(const std::string& path);

// Creates one folder; false when it could not be made (it may exist already).
bool CreateFolder(const std::string& path);

// Makes the folder the current folder; false when it cannot be entered.
bool SetCurrentFolder(const std::string& path);

// Removes the folder with everything in it, for good. Never throws.
void RemoveFolder(const std::string& path);

}  // namespace platform
