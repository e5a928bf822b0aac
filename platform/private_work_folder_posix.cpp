#include "platform/private_work_folder.h"

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "text/unicode.h"

namespace platform {
namespace {

// The watcher outlives nothing it reads: the state is the process's own.
struct WatchState {
    std::string folder;
    std::string unfinishedFile;  // ANSI; empty when there is none
    std::mutex writing;
    std::atomic<bool> stopping{false};
    sigset_t previousMask;
};

WatchState& State() {
    static WatchState state;
    return state;
}

// SIGUSR2 only wakes the watcher to stop; one from outside is ignored.
sigset_t WatchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR2}) {
        sigaddset(&set, signal);
    }
    return set;
}

void RemoveFolderForGood(const std::string& folder) {
    // A file the main thread creates meanwhile can make one removal fall
    // short; once the folder itself is gone nothing can be made in it again.
    for (int attempt = 0; attempt < 100 && PathExists(folder); ++attempt) {
        RemoveFolder(folder);
    }
}

void Watch() {
    const sigset_t set = WatchedSignals();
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
        std::lock_guard<std::mutex> lock(State().writing);
        RemoveFolderForGood(State().folder);
        if (!State().unfinishedFile.empty()) {
            ::unlink(NativePath(State().unfinishedFile).c_str());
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

}  // namespace

PrivateWorkFolder::PrivateWorkFolder() {
    WatchState& state = State();
    const sigset_t set = WatchedSignals();
    pthread_sigmask(SIG_BLOCK, &set, &state.previousMask);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velkoria-check-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        pthread_sigmask(SIG_SETMASK, &state.previousMask, nullptr);
        throw EFCreateError(u"Cannot create a work folder in \"" + text::Utf8ToUtf16(pattern) +
                            u"\".");
    }
    state.folder = AnsiPath(pattern);
    state.unfinishedFile.clear();
    state.stopping = false;
    watcher_ = std::thread(Watch);
}

PrivateWorkFolder::~PrivateWorkFolder() {
    WatchState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.writing);
        RemoveFolderForGood(state.folder);
    }
    state.stopping = true;
    pthread_kill(watcher_.native_handle(), SIGUSR2);
    watcher_.join();
    // An interrupt that came after the watcher stopped now ends the process,
    // with nothing left behind.
    pthread_sigmask(SIG_SETMASK, &state.previousMask, nullptr);
}

const std::string& PrivateWorkFolder::Path() const { return State().folder; }

void PrivateWorkFolder::RemoveOnInterrupt(const std::string& ansiPath) {
    std::lock_guard<std::mutex> lock(State().writing);
    State().unfinishedFile = ansiPath;
}

void PrivateWorkFolder::Finish(const std::function<void()>& finish) {
    std::lock_guard<std::mutex> lock(State().writing);
    finish();
    State().unfinishedFile.clear();
}

}  // namespace platform
