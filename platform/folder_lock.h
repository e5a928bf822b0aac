#pragma once

#include <memory>
#include <string>

namespace platform {

// A lock that one process holds on a folder for as long as the object
// lives. The system lets it go when the process ends, however it ends, so a
// folder whose lock is free has no living holder: what a process killed
// outright left behind can be told from what a running one works on.
class FolderLock {
  public:
    // Takes the lock without waiting. Nothing when another process holds it
    // or the folder cannot be opened (errno tells why); a link is never
    // followed.
    static std::unique_ptr<FolderLock> Take(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The descriptor of the folder through which the lock is held.
    int Descriptor() const { return descriptor_; }

  private:
    explicit FolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace platform
