#include "platform/desktop_folder.h"

#include <cstdlib>

#include <filesystem>

#include "platform/hooks.h"

namespace platform {
namespace {

// Without a windowing layer to ask, the folder most desktops use.
std::string HomeDesktopFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return (std::filesystem::path(home) / "Desktop").string();
}

}  // namespace

std::string DesktopFolder() {
    const auto& folder = InstalledHooks().desktopFolder;
    return folder ? folder() : HomeDesktopFolder();
}

}  // namespace platform
