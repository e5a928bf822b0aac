#pragma once

#include <mutex>
#include <string>

namespace platform {

// What PrivateWorkFolder and the interrupt that may end the process share:
// the process's own, so that the interrupt outlives nothing it reads.
struct WorkFolderState {
    std::string folder;
    std::string output;  // empty when there is none
    // Held by whatever must finish before an interrupt is acted on, and by
    // the interrupt while it acts.
    std::mutex writing;
};

WorkFolderState& SharedWorkFolderState();

}  // namespace platform
