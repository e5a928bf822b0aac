/*
 * Builds whole-file helpers on FileReader and NewFile, whose destructors release the file on every
 * way out.
 */
#include "platform/files.h"

#include "platform/file_reader.h"

namespace platform {

std::string ReadFileBytes(const std::string& path) {
    const std::unique_ptr<FileReader> file = FileReader::OpenExisting(path);
    // Read straight into the result; a file that grows meanwhile is read to its end.
    std::string bytes(static_cast<size_t>(file->Size()) + 1, '\0');
    size_t size = 0;
    for (;;) {
        const size_t got = file->Read(bytes.data() + size, bytes.size() - size);
        size += got;
        // Room left over proves the end was reached. The spare byte shows this at once: 10 bytes
        // in a buffer of 11 stop the loop, while a file grown to 11 fills it and doubles it to 22.
        if (size < bytes.size()) {
            break;
        }
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(size);
    return bytes;
}

bool CreateNewFileBytes(const std::string& path, std::string_view bytes) {
    const std::unique_ptr<NewFile> file = NewFile::Create(path);
    if (!file) {
        return false;
    }
    file->Write(bytes);
    file->Keep();
    return true;
}

std::optional<std::uintmax_t> ReadableFileSize(const std::string& path) {
    const std::unique_ptr<FileReader> file = FileReader::Open(path);
    if (!file) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(file->Size());
}

}  // namespace platform
