#include "platform/desktop_folder.h"

#include <cstdlib>

#include "platform/files.h"

namespace platform {
namespace {

// Without a windowing layer to ask, the folder most desktops use.
std::string HomeDesktopFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return AnsiPath(std::filesystem::path(home) / "Desktop");
}

DesktopFolderProvider& InstalledProvider() {
    static DesktopFolderProvider provider;
    return provider;
}

}  // namespace

std::string DesktopFolder() {
    const DesktopFolderProvider& provider = InstalledProvider();
    return provider ? provider() : HomeDesktopFolder();
}

DesktopFolderProvider SetDesktopFolderProvider(DesktopFolderProvider provider) {
    DesktopFolderProvider previous = std::move(InstalledProvider());
    InstalledProvider() = std::move(provider);
    return previous;
}

}  // namespace platform
