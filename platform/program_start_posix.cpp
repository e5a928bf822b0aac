#include <functional>

#include "platform/detached_process.h"
#include "platform/program_start.h"

namespace platform {

std::optional<StartedProgram> SystemStartProgram(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    std::string file = path;
    // A bare name is a file of the current folder, never one found in PATH.
    if (file.find('/') == std::string::npos) {
        file.insert(0, "./");
    }
    std::function<bool()> hasEnded;
    if (!StartDetachedProcess({file}, {}, &hasEnded)) {
        return std::nullopt;
    }
    return StartedProgram(std::move(hasEnded));
}

}  // namespace platform
