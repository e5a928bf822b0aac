#include <liburing.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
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

// A ring shared with the kernel and one standing request on it: tell each
// time the descriptor has reports to read. The kernel completes the request
// for the thread that made it, on that thread's next way out of the kernel,
// so looking at the ring is a read of memory.
class Completions {
  public:
    // Nothing when the system has no such rings, or refuses this process one.
    static std::unique_ptr<Completions> Start(int descriptor) {
        std::unique_ptr<Completions> completions(new Completions(descriptor));
        if (io_uring_queue_init(4, &completions->ring_, 0) < 0) {
            return nullptr;
        }
        completions->ready_ = true;
        if (!completions->Arm()) {
            return nullptr;
        }
        return completions;
    }

    ~Completions() {
        if (ready_) {
            io_uring_queue_exit(&ring_);
        }
    }
    Completions(const Completions&) = delete;
    Completions& operator=(const Completions&) = delete;

    // The gravest of what has been completed since the last look, from
    // Nothing and Reports to Ended, the request no longer stands (as after a
    // full ring) and must be made again once the reports are read, and
    // Broken, it failed and the ring can tell nothing more.
    enum class Seen { Nothing, Reports, Ended, Broken };
    Seen Collect() {
        Seen seen = Seen::Nothing;
        io_uring_cqe* completion = nullptr;
        while (io_uring_peek_cqe(&ring_, &completion) == 0) {
            const Seen one = completion->res < 0                            ? Seen::Broken
                             : (completion->flags & IORING_CQE_F_MORE) == 0 ? Seen::Ended
                                                                            : Seen::Reports;
            seen = std::max(seen, one);
            io_uring_cqe_seen(&ring_, completion);
        }
        return seen;
    }

    // Makes the standing request; false when the ring refuses it.
    bool Arm() {
        io_uring_sqe* request = io_uring_get_sqe(&ring_);
        if (request == nullptr) {
            return false;
        }
        io_uring_prep_poll_multishot(request, descriptor_, POLLIN);
        return io_uring_submit(&ring_) == 1;
    }

  private:
    explicit Completions(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
    bool ready_ = false;
    io_uring ring_{};
};

}  // namespace

// The inotify descriptor that the kernel posts the reports to, and the ring
// that tells when there are any.
class ChangeMonitor::Reports {
  public:
    // Nothing when the system gives no inotify descriptor.
    static std::unique_ptr<Reports> Start() {
        const int descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (descriptor < 0) {
            return nullptr;
        }
        return std::unique_ptr<Reports>(new Reports(descriptor));
    }

    ~Reports() {
        completions_.reset();
        ::close(descriptor_);
    }
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    bool Follow(const std::string& nativePath) {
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

    // Whether anything was reported, or lost, since the last call.
    bool Collect() {
        if (!completions_) {
            return Drain();
        }
        const Completions::Seen seen = completions_->Collect();
        if (seen == Completions::Seen::Nothing) {
            return false;
        }
        // A completion may come after its reports were read with earlier ones;
        // asking again then costs a look at the files, nothing more.
        Drain();
        // Made again only now, so that the reports just read do not complete it
        // at once.
        if (seen == Completions::Seen::Broken ||
            (seen == Completions::Seen::Ended && !completions_->Arm())) {
            completions_.reset();
        }
        return true;
    }

  private:
    explicit Reports(int descriptor)
        : descriptor_(descriptor), completions_(Completions::Start(descriptor)) {}

    // Reads every report waiting on the descriptor; true when there was any,
    // or when the descriptor can no longer tell.
    bool Drain() {
        alignas(inotify_event) char buffer[16384];
        bool reported = false;
        for (;;) {
            const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return reported;
            }
            // Reports, or a monitor that can no longer tell: either way, files
            // must be asked again.
            reported = true;
            if (got <= 0) {
                return reported;
            }
        }
    }

    int descriptor_;
    std::unique_ptr<Completions> completions_;
};

ChangeMonitor::ChangeMonitor() : reports_(Reports::Start()) {}

ChangeMonitor::~ChangeMonitor() = default;

bool ChangeMonitor::Follow(const std::string& nativePath) {
    return reports_ && reports_->Follow(nativePath);
}

bool ChangeMonitor::ReportsArePrompt() { return true; }

void ChangeMonitor::Poll() {
    if (reports_ && reports_->Collect()) {
        ++generation_;
    }
}

}  // namespace platform
