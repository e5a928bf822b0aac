/*
 * Asks the installed hook first; its answer is final, so an empty one does not fall back to the
 * system.
 */
#include "platform/temporary_folder.h"

#include "platform/hooks.h"

namespace platform {

std::optional<std::string> TemporaryFolder() {
    const auto& folder = InstalledHooks().temporaryFolder;
    return folder ? folder() : SystemTemporaryFolder();
}

}  // namespace platform
