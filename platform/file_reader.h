#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/native_handle.h"

namespace platform {

// A file read from start to end in pieces, so that a big file is never held
// whole.
class FileReader {
  public:
    // Nothing when the file cannot be opened for reading, is no regular
    // file, or its size cannot be read.
    static std::unique_ptr<FileReader> Open(const std::string& path);
    // The same, telling why in `reason` (in the words of system_error_text.h).
    static std::unique_ptr<FileReader> Open(const std::string& path, std::u16string& reason);
    // The same for a file that must be there: throws EFOpenError naming the
    // path and the system's reason.
    static std::unique_ptr<FileReader> OpenExisting(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The size when the file was opened.
    std::uint64_t Size() const { return size_; }

    // Reads the next bytes of the file into `into`, `most` of them unless the
    // file ends first, and returns how many. Throws EFOpenError naming the
    // path and the system's reason.
    std::size_t Read(char* into, std::size_t most);

    // Reads on from the start of the file again. Throws EFOpenError.
    void Rewind();

  private:
    FileReader(std::string path, NativeHandle descriptor, std::uint64_t size)
        : path_(std::move(path)), descriptor_(descriptor), size_(size) {}

    std::string path_;
    NativeHandle descriptor_;
    std::uint64_t size_;
};

}  // namespace platform
