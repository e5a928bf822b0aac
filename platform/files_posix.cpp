/*
 * Implements the file functions on POSIX calls. Plain writes and appends share PutFileBytes,
 * replacement goes through a temporary file and a rename, and NewFile unlinks its path unless Keep
 * succeeds. Error numbers are saved before any cleanup call, which could change errno, and become
 * EFCreateError.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/abandoned_replacements.h"
#include "platform/exceptions.h"
#include "platform/file_descriptor_posix.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"

namespace platform {
namespace {

std::u16string Reason(int error) { return SystemErrorText(error); }

EFCreateError CreateError(const std::string& path, int error) {
    return EFCreateError(u"Cannot create file \"" + PathText(path) + u"\". " + Reason(error));
}

// Writes everything; the error number of a failure, else 0.
int WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    // A write may take only part of the bytes, so the rest is offered again from `done`.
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
    // Close can report a write that failed late, so its result counts as part of the write.
    return fd.Close() != 0 ? errno : 0;
}

// `mode` is the open flag that sets the two callers apart, O_TRUNC or O_APPEND; the permissions
// 0666 are cut down by the process's umask.
void PutFileBytes(const std::string& path, std::string_view bytes, int mode) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | mode | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        throw CreateError(path, errno);
    }
    if (const int error = WriteAllAndClose(fd, bytes)) {
        throw CreateError(path, error);
    }
}

}  // namespace

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    PutFileBytes(path, bytes, O_TRUNC);
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    struct stat existing {};
    // Looks at the link itself, not its target, as the rename will replace the link.
    const bool replacing = ::lstat(path.c_str(), &existing) == 0;
    // Only a missing entry means a new file; any other failure stops before anything is touched.
    if (!replacing && errno != ENOENT) {
        throw CreateError(path, errno);
    }
    // A link is replaced, never followed; a folder or a device is no file to replace.
    const bool replacingFile = replacing && S_ISREG(existing.st_mode);
    if (replacing && !replacingFile && !S_ISLNK(existing.st_mode)) {
        throw CreateError(path, S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
    }
    RemoveAbandonedReplacements(path);
    // A name of this process's own beside the file, so that the rename stays
    // within one file system; the system applies the usual creation mask.
    std::string temporary;
    int descriptor = -1;
    // For "a.csv" and process 42 the names run from "a.csv.42.0.tmp" to "a.csv.42.99.tmp". Only a
    // name already taken leads to the next one; O_EXCL ensures that another's file is never
    // opened.
    for (int attempt = 0; descriptor < 0; ++attempt) {
        temporary =
            path + '.' + std::to_string(::getpid()) + '.' + std::to_string(attempt) + ".tmp";
        descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && (errno != EEXIST || attempt == 99)) {
            throw CreateError(path, errno);
        }
    }
    FileDescriptor fd(descriptor);
    // Set through the descriptor because the umask would have cut the mode given to open. A
    // replaced link passes on no permissions.
    int error = replacingFile && ::fchmod(fd.get(), existing.st_mode & 07777) != 0 ? errno : 0;
    if (error == 0) {
        error = WriteAll(fd.get(), bytes);
    }
    // On disk before it takes the name, so that a crash leaves the old file
    // or the whole new one.
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    // Closed before the rename, so that an error told only at closing still leaves the old file in
    // place.
    if (error == 0 && fd.Close() != 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    // Each step above runs only while `error` is 0, so the first failure arrives here and the
    // temporary file is removed in one place.
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw CreateError(path, error);
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::filesystem::path whole(path);
    // A bare name such as "a.csv" has no parent path, so its folder is the current one.
    const std::filesystem::path folder =
        whole.has_parent_path() ? whole.parent_path() : std::filesystem::path(".");
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Failure here is not reported: the new file already has its name, and throwing would wrongly
    // say that the old one remains.
    if (folderFd.get() >= 0) {
        ::fsync(folderFd.get());
    }
}

void AppendFileBytes(const std::string& path, std::string_view bytes) {
    PutFileBytes(path, bytes, O_APPEND);
}

std::unique_ptr<NewFile> NewFile::Create(const std::string& path) {
    // O_EXCL makes the check and the creation one step, and refuses a link without following it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            return nullptr;
        }
        throw CreateError(path, errno);
    }
    return std::unique_ptr<NewFile>(new NewFile(path, fd));
}

NewFile::~NewFile() {
    // Still open means never kept, so the unfinished file is removed; after Keep the descriptor is
    // -1.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        ::unlink(path_.c_str());
    }
}

void NewFile::Write(std::string_view bytes) {
    // A failure leaves the descriptor open, and the destructor then removes the file.
    if (const int error = WriteAll(descriptor_, bytes)) {
        throw CreateError(path_, error);
    }
}

void NewFile::Keep() {
    const int fd = descriptor_;
    // Given up before closing, so that the destructor neither closes the number again nor unlinks
    // a kept file.
    descriptor_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(path_.c_str());
        throw CreateError(path_, error);
    }
}

bool IsProgramFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    // Also false when a folder on the way may not be searched, as stat fails then too.
    return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsWritableFolder(const std::string& path) {
    // Adding an entry needs both rights on a folder: write to change it and execute to pass
    // through it.
    return IsFolder(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Parent folders are not made; a missing one gives false.
bool CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool SetCurrentFolder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

void RemoveFolder(const std::string& path) {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing; links
    // inside are removed, not followed.
    std::filesystem::remove_all(path, ignored);
}

}  // namespace platform
