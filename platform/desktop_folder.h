#pragma once

#include <functional>
#include <string>

namespace platform {

// The user's desktop folder as an ANSI path without a trailing separator,
// where the browse dialog starts and exports are written.
std::string DesktopFolder();

using DesktopFolderProvider = std::function<std::string()>;

// Replaces where the folder comes from (the windowing layer's own, or a
// test's); returns the provider it replaces. An empty provider restores the
// system default.
DesktopFolderProvider SetDesktopFolderProvider(DesktopFolderProvider provider);

}  // namespace platform
