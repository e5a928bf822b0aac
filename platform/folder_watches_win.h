#pragma once

#include <mutex>
#include <string>

#include "platform/native_handle.h"

// The folders that change monitors hold open on Windows. A folder held open
// does not go away before the handle does (under Wine not even its name), so
// an interrupt lets go of them all before it removes the command's work
// folder, and no monitor opens or uses one from then on.
namespace platform {

// Held while a monitor opens, arms or closes a watched folder, and while an
// interrupt lets go of them.
std::mutex& FolderWatchesLock();

// Whether an interrupt has let go of the watched folders. Read without the
// lock for a first look; decisive with it.
bool FolderWatchesLetGo();

// Opens the folder for directory reads that complete into the process's
// memory; kNoHandle when it cannot, or once the watches have been let go.
// Call with the lock held.
NativeHandle OpenWatchedFolder(const std::wstring& folder);
// Call with the lock held, and only while the watches have not been let go.
void CloseWatchedFolder(NativeHandle folder);

// Cancels the reads on every watched folder and closes it, for good.
void LetGoOfFolderWatches();

}  // namespace platform
