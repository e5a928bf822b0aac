/*
 * Implements FileReader on a POSIX descriptor, which the object owns from a successful Open until
 * its destructor closes it. Read and Rewind share the descriptor's file offset, so each Read goes
 * on where the last one stopped.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"

namespace platform {

namespace {

std::u16string Reason(int error) { return SystemErrorText(error); }

EFOpenError ReadError(const std::string& path, int error) {
    return EFOpenError(u"Cannot read file \"" + PathText(path) + u"\". " + Reason(error));
}

}  // namespace

std::unique_ptr<FileReader> FileReader::Open(const std::string& path, std::u16string& reason) {
    // Without blocking, so that a named pipe in a file's place is turned down
    // instead of waited on for ever; a regular file reads as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = Reason(errno);
        return nullptr;
    }
    struct stat st {};
    // A folder opens read-only without an error, so it is given EISDIR here; other kinds keep 0
    // and fall to the S_ISREG test.
    const int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (error != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = error != 0 ? Reason(error) : kNotARegularFile;
        return nullptr;
    }
    return std::unique_ptr<FileReader>(
        new FileReader(path, fd, static_cast<std::uint64_t>(st.st_size)));
}

FileReader::~FileReader() { ::close(descriptor_); }

std::size_t FileReader::Read(char* into, std::size_t most) {
    std::size_t size = 0;
    // One read may return less than asked: with `most` 10, reads of 4, 3 and 0 bytes return 7, so
    // a short count means the end of the file.
    while (size < most) {
        const ssize_t got = ::read(descriptor_, into + size, most - size);
        // A signal came before any byte was read; nothing is lost by asking again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw ReadError(path_, errno);
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    return size;
}

void FileReader::Rewind() {
    if (::lseek(descriptor_, 0, SEEK_SET) != 0) {
        throw ReadError(path_, errno);
    }
}

}  // namespace platform
