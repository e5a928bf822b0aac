#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/change_monitor.h"

namespace platform {
namespace {

constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
// A folder on the path reports entries made, removed or renamed in it, and
// its own removal or renaming, any of which can change what the path names.
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// The file's own folder also reports writes to whatever file its name holds
// now, should it have been replaced since it was followed.
constexpr std::uint32_t kOwnFolderEvents = kFolderEvents | IN_MODIFY | IN_CLOSE_WRITE;

}  // namespace

ChangeMonitor::ChangeMonitor() : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

ChangeMonitor::~ChangeMonitor() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

bool ChangeMonitor::Follow(const std::string& nativePath) {
    if (descriptor_ < 0) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(nativePath, error);
    if (error) {
        return false;
    }
    // A file that is not there yet is followed through its folder, which
    // reports the file's making like any change of the names in it.
    if (::inotify_add_watch(descriptor_, file.c_str(), kFileEvents) < 0 && errno != ENOENT) {
        return false;
    }
    std::uint32_t events = kOwnFolderEvents;
    for (std::filesystem::path folder = file.parent_path();; folder = folder.parent_path()) {
        const int added = ::inotify_add_watch(descriptor_, folder.c_str(), events | IN_ONLYDIR);
        events = kFolderEvents;
        if (added < 0) {
            return false;
        }
        if (folder == folder.root_path()) {
            return true;
        }
    }
}

void ChangeMonitor::Poll() {
    if (descriptor_ < 0) {
        return;
    }
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        // Reports, or a monitor that can no longer tell: either way, files
        // must be asked again.
        ++generation_;
        if (got <= 0) {
            return;
        }
    }
}

}  // namespace platform
