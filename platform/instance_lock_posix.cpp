#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/temporary_folder.h"

namespace platform {

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::Take(const std::string& name) {
    Release();
    const std::optional<std::string> folder = TemporaryFolder();
    if (!folder) {
        return Result::Failed;
    }
    // An advisory lock on an open file: the kernel drops it with the last
    // descriptor, which closes with the process.
    const int fd =
        ::open((*folder + name + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Result::Failed;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? Result::HeldElsewhere : Result::Failed;
    }
    descriptor_ = fd;
    return Result::Taken;
}

void InstanceLock::Release() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace platform
