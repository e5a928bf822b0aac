/*
 * Returns the hook's folder when one is set and asks the system only otherwise.
 */
#include "platform/desktop_folder.h"

#include "platform/hooks.h"

namespace platform {

std::string DesktopFolder() {
    const auto& folder = InstalledHooks().desktopFolder;
    return folder ? folder() : SystemDesktopFolder();
}

}  // namespace platform
