#pragma once

#include <string>

namespace platform {

// The user's desktop folder without a trailing separator,
// where the browse dialog starts and exports are written: the installed
// hook's answer, or the system default.
std::string DesktopFolder();

}  // namespace platform
