#pragma once

#include <string>

namespace tidewatch {

// Removes what checkers of this user that are gone left beside the program
// folder (without a trailing separator): staging folders, and editions
// installed but never handed over, each of them a real folder of the user's
// own, marked by its checker and with its lock free. The program folder
// itself, and what any running checker holds, stay. Never throws.
void RemoveLeftovers(const std::string& programFolder);

}  // namespace tidewatch
