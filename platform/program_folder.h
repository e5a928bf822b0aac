#pragma once

#include <string>

namespace platform {

// The folder that holds the running program's file, as an ANSI path without
// a trailing separator; every file of the system is addressed from it.
// Throws EFOpenError when the system cannot tell.
std::string ProgramFolder();

}  // namespace platform
