/*
 * Asks for the hook at each call; its empty answer is final, without falling back to the system.
 */
#include "platform/program_start.h"

#include "platform/hooks.h"

namespace platform {

std::optional<StartedProgram> StartProgram(const std::string& path) {
    if (const auto& start = InstalledHooks().startProgram) {
        return start(path);
    }
    return SystemStartProgram(path);
}

}  // namespace platform
