#pragma once

#include <string>

#include "platform/native_handle.h"

namespace platform {

// A named lock that one process of the user holds at a time: what keeps a
// program to a single copy. The system lets it go when the holding process
// ends, however it ends, so that a crash never keeps the program from
// starting again. Started programs do not inherit it. On Linux it lives in
// the user's own temporary folder, out of other users' reach; on Windows it
// is a named mutex of the user's log-on session.
class InstanceLock {
  public:
    enum class Result { Taken, HeldElsewhere, Failed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the name without waiting; this object then holds it
    // until it goes or releases it. Failed when the system cannot make the
    // lock, as on Linux without a temporary folder.
    Result Take(const std::string& name);
    bool Held() const { return descriptor_ != kNoHandle; }
    void Release();

  private:
    NativeHandle descriptor_ = kNoHandle;
};

}  // namespace platform
