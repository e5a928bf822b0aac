#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace platform {
namespace {

std::u16string Reason(int error) { return text::Utf8ToUtf16(std::strerror(error)); }

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close can be reported.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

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
