#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace platform {

namespace {

EFOpenError OpenError(const std::string& ansiPath, int error) {
    return EFOpenError(u"Cannot open file \"" + text::FromAnsi(ansiPath) + u"\". " +
                       text::Utf8ToUtf16(std::strerror(error)));
}

}  // namespace

std::unique_ptr<FileReader> FileReader::Open(const std::string& ansiPath) {
    try {
        return OpenExisting(ansiPath);
    } catch (const EFOpenError&) {
        return nullptr;
    }
}

std::unique_ptr<FileReader> FileReader::OpenExisting(const std::string& ansiPath) {
    // Non-blocking, so that a named pipe is turned down instead of waited on.
    const int fd = ::open(NativePath(ansiPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw OpenError(ansiPath, errno);
    }
    struct stat st {};
    const int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (error != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw OpenError(ansiPath, error != 0 ? error : EINVAL);
    }
    return std::unique_ptr<FileReader>(
        new FileReader(ansiPath, fd, static_cast<std::uint64_t>(st.st_size)));
}

FileReader::~FileReader() { ::close(descriptor_); }

std::size_t FileReader::Read(char* into, std::size_t most) {
    std::size_t size = 0;
    while (size < most) {
        const ssize_t got = ::read(descriptor_, into + size, most - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            throw EFOpenError(u"Cannot read file \"" + text::FromAnsi(path_) + u"\". " +
                              text::Utf8ToUtf16(std::strerror(error)));
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    return size;
}

}  // namespace platform
