#pragma once

#include <string>

namespace platform {

// The user's desktop folder without a trailing separator,
// where the browse dialog starts and exports are written: the installed
// hook's answer, or the system's.
std::string DesktopFolder();

// The system's answer: on Windows the shell's desktop folder; elsewhere,
// without a windowing layer to ask, "Desktop" in the home folder, as most
// desktops have it. Empty when there is none.
std::string SystemDesktopFolder();

}  // namespace platform
