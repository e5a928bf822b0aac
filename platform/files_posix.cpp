#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/file_descriptor_posix.h"
#include "platform/files.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace platform {
namespace {

std::u16string Reason(int error) { return text::Utf8ToUtf16(std::strerror(error)); }

EFCreateError CreateError(const std::string& ansiPath, int error) {
    return EFCreateError(u"Cannot create file \"" + text::FromAnsi(ansiPath) + u"\". " +
                         Reason(error));
}

// Writes everything; the error number of a failure, else 0.
int WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<size_t>(put);
    }
    return 0;
}

// Writes everything and closes; the error number of a failure, else 0.
int WriteAllAndClose(FileDescriptor& fd, std::string_view bytes) {
    if (const int error = WriteAll(fd.get(), bytes)) {
        return error;
    }
    return fd.Close() != 0 ? errno : 0;
}

void PutFileBytes(const std::string& ansiPath, std::string_view bytes, int mode) {
    FileDescriptor fd(
        ::open(NativePath(ansiPath).c_str(), O_WRONLY | O_CREAT | mode | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        throw CreateError(ansiPath, errno);
    }
    if (const int error = WriteAllAndClose(fd, bytes)) {
        throw CreateError(ansiPath, error);
    }
}

}  // namespace

std::filesystem::path NativePath(std::string_view ansiPath) {
    return std::filesystem::path(text::Utf16ToUtf8(text::FromAnsi(ansiPath)));
}

std::string AnsiPath(const std::filesystem::path& native) {
    return text::ToAnsi(text::Utf8ToUtf16(native.string()));
}

std::string ReadFileBytes(const std::string& ansiPath) {
    const std::string native = NativePath(ansiPath).string();
    auto fail = [&](int error) {
        return EFOpenError(u"Cannot open file \"" + text::FromAnsi(ansiPath) + u"\". " +
                           Reason(error));
    };
    FileDescriptor fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw fail(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        throw fail(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        throw fail(EISDIR);
    }
    // Read straight into the result; a file that grows meanwhile is read to its end.
    std::string bytes;
    size_t size = 0;
    bytes.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 1 << 16);
    for (;;) {
        if (size == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw fail(errno);
        }
        if (got == 0) {
            break;
        }
        size += static_cast<size_t>(got);
    }
    bytes.resize(size);
    return bytes;
}

void WriteFileBytes(const std::string& ansiPath, std::string_view bytes) {
    PutFileBytes(ansiPath, bytes, O_TRUNC);
}

void ReplaceFileBytes(const std::string& ansiPath, std::string_view bytes) {
    const std::filesystem::path native = NativePath(ansiPath);
    struct stat existing {};
    const bool replacing = ::lstat(native.c_str(), &existing) == 0;
    if (!replacing && errno != ENOENT) {
        throw CreateError(ansiPath, errno);
    }
    if (replacing && S_ISLNK(existing.st_mode)) {
        throw CreateError(ansiPath, ELOOP);
    }
    if (replacing && !S_ISREG(existing.st_mode)) {
        throw CreateError(ansiPath, S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
    }
    // A name of this process's own beside the file, so that the rename stays
    // within one file system; the system applies the usual creation mask.
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0; ++attempt) {
        temporary = native.string() + '.' + std::to_string(::getpid()) + '.' +
                    std::to_string(attempt) + ".tmp";
        descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && (errno != EEXIST || attempt == 99)) {
            throw CreateError(ansiPath, errno);
        }
    }
    FileDescriptor fd(descriptor);
    int error = replacing && ::fchmod(fd.get(), existing.st_mode & 07777) != 0 ? errno : 0;
    if (error == 0) {
        error = WriteAll(fd.get(), bytes);
    }
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    if (error == 0 && fd.Close() != 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), native.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw CreateError(ansiPath, error);
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::filesystem::path folder =
        native.has_parent_path() ? native.parent_path() : std::filesystem::path(".");
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0) {
        ::fsync(folderFd.get());
    }
}

void AppendFileBytes(const std::string& ansiPath, std::string_view bytes) {
    PutFileBytes(ansiPath, bytes, O_APPEND);
}

std::unique_ptr<NewFile> NewFile::Create(const std::string& ansiPath) {
    const int fd =
        ::open(NativePath(ansiPath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            return nullptr;
        }
        throw CreateError(ansiPath, errno);
    }
    return std::unique_ptr<NewFile>(new NewFile(ansiPath, fd));
}

NewFile::~NewFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(NativePath(path_).c_str());
    }
}

void NewFile::Write(std::string_view bytes) {
    if (const int error = WriteAll(descriptor_, bytes)) {
        throw CreateError(path_, error);
    }
}

void NewFile::Keep() {
    const int fd = descriptor_;
    descriptor_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(NativePath(path_).c_str());
        throw CreateError(path_, error);
    }
}

bool CreateNewFileBytes(const std::string& ansiPath, std::string_view bytes) {
    const std::unique_ptr<NewFile> file = NewFile::Create(ansiPath);
    if (!file) {
        return false;
    }
    file->Write(bytes);
    file->Keep();
    return true;
}

std::optional<std::uintmax_t> ReadableFileSize(const std::string& ansiPath) {
    // Non-blocking, so that a named pipe is turned down instead of waited on.
    FileDescriptor fd(::open(NativePath(ansiPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(st.st_size);
}

bool PathExists(const std::string& ansiPath) {
    struct stat st {};
    return ::stat(NativePath(ansiPath).c_str(), &st) == 0;
}

bool IsFolder(const std::string& ansiPath) {
    struct stat st {};
    return ::stat(NativePath(ansiPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& ansiPath) {
    return ::mkdir(NativePath(ansiPath).c_str(), 0777) == 0;
}

bool SetCurrentFolder(const std::string& ansiPath) {
    return ::chdir(NativePath(ansiPath).c_str()) == 0;
}

void RemoveFolder(const std::string& ansiPath) {
    std::error_code ignored;
    std::filesystem::remove_all(NativePath(ansiPath), ignored);
}

}  // namespace platform
