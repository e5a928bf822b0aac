#include <windows.h>

#include "platform/instance_lock.h"
#include "platform/wide_text_win.h"

namespace platform {

InstanceLock::~InstanceLock() { Release(); }

// A named mutex of the log-on session ("Local\"), made already owned: a name
// that exists already is held by another process of the session, or another
// lock of this one. The system closes the handle with the process, however
// it ends, and the name goes with the last handle.
InstanceLock::Result InstanceLock::Take(const std::string& name) {
    Release();
    const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, WideText("Local\\" + name).c_str());
    if (mutex == nullptr) {
        return Result::Failed;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return Result::HeldElsewhere;
    }
    descriptor_ = mutex;
    return Result::Taken;
}

void InstanceLock::Release() {
    if (descriptor_ != kNoHandle) {
        ::CloseHandle(descriptor_);
        descriptor_ = kNoHandle;
    }
}

}  // namespace platform
