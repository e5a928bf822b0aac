/*
 * Keeps one process-wide set of open folder handles and a flag that, once set, stays set. Opening
 * and closing change the set under the lock that the caller holds, whereas LetGoOfFolderWatches
 * takes that lock itself and must be called without it.
 */
#include "platform/folder_watches_win.h"

#include <windows.h>

#include <atomic>
#include <set>

namespace platform {
namespace {

struct Watches {
    std::mutex lock;
    std::atomic<bool> letGo{false};
    std::set<HANDLE> open;
};

Watches& Shared() {
    static Watches watches;
    return watches;
}

}  // namespace

std::mutex& FolderWatchesLock() { return Shared().lock; }

bool FolderWatchesLetGo() { return Shared().letGo.load(std::memory_order_acquire); }

NativeHandle OpenWatchedFolder(const std::wstring& folder) {
    Watches& watches = Shared();
    // Read under the caller's lock, so no handle can join the set after LetGoOfFolderWatches has
    // emptied it.
    if (watches.letGo) {
        return kNoHandle;
    }
    // Others may still rename and remove the folder while it is watched.
    const HANDLE handle = ::CreateFileW(
        folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        watches.open.insert(handle);
    }
    return handle;
}

void CloseWatchedFolder(NativeHandle folder) {
    // Out of the set before it is closed, so that an interrupt never closes it again.
    Shared().open.erase(folder);
    ::CloseHandle(folder);
}

void LetGoOfFolderWatches() {
    Watches& watches = Shared();
    std::lock_guard<std::mutex> held(watches.lock);
    watches.letGo = true;
    for (const HANDLE folder : watches.open) {
        ::CancelIoEx(folder, nullptr);
        ::CloseHandle(folder);
    }
    watches.open.clear();
}

}  // namespace platform
