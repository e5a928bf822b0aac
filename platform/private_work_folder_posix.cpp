#include "platform/private_work_folder.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "platform/work_folder_state.h"

namespace platform {
namespace {

constexpr std::string_view kFolderPrefix = "velkoria-check-";
// Made in a folder once its owner holds the lock on it: a folder that has it
// and whose lock is free has lost its owner.
constexpr const char* kOwnedMark = "owned";

EFCreateError CannotMake(const std::string& folder, int error) {
    return EFCreateError(u"Cannot create a work folder in \"" + PathText(folder) + u"\". " +
                         SystemErrorText(error));
}

// The watcher's own, beside what it shares with the folder's owner.
struct WatchState {
    std::atomic<bool> stopping{false};
    sigset_t watched;
    std::unique_ptr<FolderLock> lock;
    std::thread watcher;
    // Descriptors put aside for the folder's removal, which needs a few to
    // list the folders: a command that ran out of them (ulimit -n) would
    // otherwise leave its folder behind.
    std::array<std::atomic<int>, 2> spares{-1, -1};
};

WatchState& State() {
    static WatchState state;
    return state;
}

void FreeSpareDescriptors() {
    for (std::atomic<int>& spare : State().spares) {
        const int fd = spare.exchange(-1);
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool IgnoredSinceStart(int signal) {
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

// SIGUSR2 only wakes the watcher to stop; one from outside is ignored. A
// signal the caller chose to ignore (nohup, a script's background job) is
// left alone.
sigset_t WatchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        if (!IgnoredSinceStart(signal)) {
            sigaddset(&set, signal);
        }
    }
    sigaddset(&set, SIGUSR2);
    return set;
}

void RemoveFolderForGood(const std::string& folder) {
    // A file the main thread creates meanwhile can make one removal fall
    // short; once the folder itself is gone nothing can be made in it again.
    for (int attempt = 0; attempt < 100 && PathExists(folder); ++attempt) {
        RemoveFolder(folder);
    }
}

// Once an interrupt is acted on, the run goes on over a folder being removed
// beneath it: its lookups fail, and what it would still print (an exception
// message, rows judged without their postal data) is untrue. The caller learns
// of the interrupt from the signal the process ends by.
void SilenceOutput() {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
}

void Watch() {
    const sigset_t set = State().watched;
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        if (signal == SIGUSR2) {
            if (State().stopping) {
                return;
            }
            continue;
        }
        WorkFolderState& shared = SharedWorkFolderState();
        std::lock_guard<std::mutex> lock(shared.writing);
        SilenceOutput();
        FreeSpareDescriptors();
        RemoveFolderForGood(shared.folder);
        if (!shared.output.empty()) {
            ::unlink(shared.output.c_str());
        }
        // End by the signal itself, so that callers see how the command ended.
        ::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        raise(signal);
        _Exit(128 + signal);
    }
}

// Removes the folders of this user's earlier commands whose owner has gone:
// the lock is free although the owner had taken it. A folder without the
// mark may belong to a command that is making it right now, and stays.
void RemoveAbandonedFolders(const std::filesystem::path& temp) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
        const std::string name = entry.path().filename().string();
        struct stat st {};
        if (!name.starts_with(kFolderPrefix) || ::lstat(entry.path().c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        const std::string folder = entry.path().string();
        const std::unique_ptr<FolderLock> lock = FolderLock::Take(folder);
        if (lock && PathExists(folder + kPathSeparator + kOwnedMark)) {
            RemoveFolder(folder);
        }
    }
}

}  // namespace

PrivateWorkFolder::PrivateWorkFolder() {
    WatchState& state = State();
    state.watched = WatchedSignals();
    pthread_sigmask(SIG_BLOCK, &state.watched, nullptr);
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    RemoveAbandonedFolders(temp);
    std::string pattern = (temp / (std::string(kFolderPrefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw CannotMake(pattern, errno);
    }
    // The lock goes with the process, however it ends.
    state.lock = FolderLock::Take(pattern);
    int error = state.lock ? 0 : errno;
    const std::string mark = pattern + kPathSeparator + kOwnedMark;
    if (error == 0) {
        const int markFd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        error = markFd < 0 ? errno : 0;
        if (markFd >= 0) {
            ::close(markFd);
        }
    }
    for (std::atomic<int>& spare : state.spares) {
        if (error == 0) {
            spare = ::fcntl(state.lock->Descriptor(), F_DUPFD_CLOEXEC, 0);
            error = spare < 0 ? errno : 0;
        }
    }
    if (error != 0) {
        // The folder holds at most the mark and goes by name, which needs
        // no descriptor.
        FreeSpareDescriptors();
        state.lock.reset();
        ::unlink(mark.c_str());
        ::rmdir(pattern.c_str());
        throw CannotMake(pattern, error);
    }
    WorkFolderState& shared = SharedWorkFolderState();
    shared.folder = pattern;
    shared.output.clear();
    state.stopping = false;
    state.watcher = std::thread(Watch);
}

PrivateWorkFolder::~PrivateWorkFolder() {
    WatchState& state = State();
    {
        WorkFolderState& shared = SharedWorkFolderState();
        std::lock_guard<std::mutex> lock(shared.writing);
        FreeSpareDescriptors();
        RemoveFolderForGood(shared.folder);
    }
    state.stopping = true;
    pthread_kill(state.watcher.native_handle(), SIGUSR2);
    state.watcher.join();
    state.lock.reset();
}

}  // namespace platform
