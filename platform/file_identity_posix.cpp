#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_identity.h"

namespace platform {

FileWatch::~FileWatch() { Close(); }

void FileWatch::Close() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

std::optional<FileIdentity> FileWatch::Identity() {
    struct stat st {};
    // A file with no name left is no longer the one at the path.
    if (descriptor_ >= 0 && (::fstat(descriptor_, &st) != 0 || st.st_nlink == 0)) {
        Close();
    }
    if (descriptor_ < 0) {
        descriptor_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor_ < 0) {
            return std::nullopt;
        }
        if (::fstat(descriptor_, &st) != 0) {
            Close();
            return std::nullopt;
        }
    }
    if (!S_ISREG(st.st_mode)) {
        Close();
        return std::nullopt;
    }
    return FileIdentity{
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace platform
