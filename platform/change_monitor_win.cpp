#include <windows.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/change_monitor.h"
#include "platform/folder_watches_win.h"
#include "platform/wide_text_win.h"

namespace platform {
namespace {

// A followed file's own folder reports its names and whatever is written to
// a file in it; a folder above reports names made, removed or renamed, any
// of which can change what the path names.
constexpr DWORD kOwnFolderChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                    FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                    FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION;
constexpr DWORD kFolderChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;

// One folder and the read that stands on it: the system completes it with the
// folder's next reports, writing the outcome into `read`, so that looking for
// reports is a read of memory. What they say is never needed, only that they
// came; a burst too big for the buffer completes the read all the same.
struct FolderWatch {
    std::wstring folder;
    DWORD changes = 0;
    HANDLE handle = INVALID_HANDLE_VALUE;
    HANDLE completed = nullptr;  // set by the system with each completion
    OVERLAPPED read{};
    bool standing = false;
    alignas(DWORD) BYTE reports[1024];

    // Makes the read stand; false when the system refuses it. Call with the
    // watches' lock held.
    bool Arm() {
        read = {};
        read.hEvent = completed;
        standing = ::ReadDirectoryChangesW(handle, reports, sizeof reports, FALSE, changes, nullptr,
                                           &read, nullptr) != 0;
        return standing;
    }
};

}  // namespace

class ChangeMonitor::Reports {
  public:
    ~Reports() {
        std::lock_guard<std::mutex> held(FolderWatchesLock());
        for (const std::unique_ptr<FolderWatch>& watch : watches_) {
            Close(*watch);
        }
    }

    bool Follow(const std::string& nativePath) {
        const std::wstring wide = WideText(nativePath);
        const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
        std::wstring full(length, L'\0');
        if (length == 0 ||
            ::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr) >= length) {
            return false;
        }
        full.resize(full.find(L'\0'));
        const std::filesystem::path file(full);
        DWORD changes = kOwnFolderChanges;
        for (std::filesystem::path folder = file.parent_path();; folder = folder.parent_path()) {
            if (!Watch(folder.native(), changes)) {
                return false;
            }
            changes = kFolderChanges;
            if (folder == folder.root_path()) {
                return true;
            }
        }
    }

    // Whether anything was reported, or may have been missed, since the last call.
    bool Collect() {
        if (blind_ || FolderWatchesLetGo()) {
            return true;
        }
        bool reported = false;
        for (size_t i = 0; i < watches_.size();) {
            FolderWatch& watch = *watches_[i];
            if (!watch.standing || !HasOverlappedIoCompleted(&watch.read)) {
                ++i;
                continue;
            }
            reported = true;
            std::lock_guard<std::mutex> held(FolderWatchesLock());
            if (FolderWatchesLetGo()) {
                return true;
            }
            if (Rearm(watch)) {
                ++i;
                continue;
            }
            // A folder that has gone reports nothing more, and the folder above
            // tells of its return; one that is still there and cannot be
            // followed leaves every later poll to count as a change.
            if (::GetFileAttributesW(watch.folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
                blind_ = true;
            }
            Close(watch);
            watches_.erase(watches_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return reported;
    }

  private:
    // Follows the folder for at least `changes`; false when it cannot.
    bool Watch(const std::wstring& folder, DWORD changes) {
        std::unique_ptr<FolderWatch>* known = nullptr;
        for (std::unique_ptr<FolderWatch>& watch : watches_) {
            if (watch->folder == folder) {
                if ((watch->changes & changes) == changes) {
                    return true;
                }
                known = &watch;
            }
        }
        auto watch = std::make_unique<FolderWatch>();
        watch->folder = folder;
        watch->changes = changes | (known != nullptr ? (*known)->changes : 0);
        std::lock_guard<std::mutex> held(FolderWatchesLock());
        watch->handle = OpenWatchedFolder(folder);
        if (watch->handle == INVALID_HANDLE_VALUE) {
            return false;
        }
        watch->completed = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (watch->completed == nullptr || !watch->Arm()) {
            Close(*watch);
            return false;
        }
        // The wider read stands before the narrower one goes, so that no
        // report falls between them.
        if (known != nullptr) {
            Close(**known);
            *known = std::move(watch);
        } else {
            watches_.push_back(std::move(watch));
        }
        return true;
    }

    // Takes the reports of a completed read and makes the read stand again,
    // taking at once what the system kept of one change while no read stood;
    // false when the folder can no longer be followed. Call with the
    // watches' lock held.
    static bool Rearm(FolderWatch& watch) {
        for (int taken = 0; taken < 64; ++taken) {
            DWORD size = 0;
            watch.standing = false;
            const bool read = ::GetOverlappedResult(watch.handle, &watch.read, &size, FALSE) ||
                              ::GetLastError() == ERROR_NOTIFY_ENUM_DIR;
            if (!read || !watch.Arm()) {
                return false;
            }
            if (!HasOverlappedIoCompleted(&watch.read)) {
                return true;
            }
        }
        return true;
    }

    // Ends the watch's read, waiting until the system has written its last
    // outcome, and closes it. Call with the watches' lock held.
    static void Close(FolderWatch& watch) {
        const bool mine = !FolderWatchesLetGo();
        if (watch.standing) {
            // Once let go, the read was cancelled with the folder's handle.
            if (mine) {
                ::CancelIoEx(watch.handle, &watch.read);
            }
            ::WaitForSingleObject(watch.completed, INFINITE);
            watch.standing = false;
        }
        if (mine && watch.handle != INVALID_HANDLE_VALUE) {
            CloseWatchedFolder(watch.handle);
        }
        watch.handle = INVALID_HANDLE_VALUE;
        if (watch.completed != nullptr) {
            ::CloseHandle(watch.completed);
            watch.completed = nullptr;
        }
    }

    std::vector<std::unique_ptr<FolderWatch>> watches_;
    bool blind_ = false;
};

ChangeMonitor::ChangeMonitor() : reports_(std::make_unique<Reports>()) {}

ChangeMonitor::~ChangeMonitor() = default;

bool ChangeMonitor::Follow(const std::string& nativePath) { return reports_->Follow(nativePath); }

bool ChangeMonitor::ReportsArePrompt() {
    // Windows completes a folder's read within the call that changed the
    // folder; Wine's server reads the change from the host's own reports
    // and hands it on later. Wine's ntdll tells its version; Windows' has
    // no such call.
    static const bool underWine =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return !underWine;
}

void ChangeMonitor::Poll() {
    if (reports_->Collect()) {
        ++generation_;
    }
}

}  // namespace platform
