#pragma once

#include <string>

namespace platform {

// A named lock that one process of the user holds at a time: what keeps a
// program to a single copy. The system lets it go when the holding process
// ends, however it ends, so that a crash never keeps the program from
// starting again. It lives in the user's own temporary folder, out of other
// users' reach, and started programs do not inherit it.
class InstanceLock {
  public:
    enum class Result { Taken, HeldElsewhere, Failed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the name without waiting; this object then holds it
    // until it goes or releases it. Failed when there is no temporary folder
    // or the system cannot make the lock.
    Result Take(const std::string& name);
    bool Held() const { return descriptor_ >= 0; }
    void Release();

  private:
    int descriptor_ = -1;
};

}  // namespace platform
