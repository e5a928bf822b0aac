/*
 * Derives the path from HOME alone: "/home/u" gives "/home/u/Desktop", whether or not that folder
 * exists.
 */
#include <cstdlib>
#include <filesystem>

#include "platform/desktop_folder.h"

namespace platform {

std::string SystemDesktopFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME would otherwise give the relative path "Desktop".
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return (std::filesystem::path(home) / "Desktop").string();
}

}  // namespace platform
