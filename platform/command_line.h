#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments after its own name, as paths and texts in the
// system's own form (platform/path_text.h): on Linux the bytes that main()
// was given; on Windows the wide command line (GetCommandLineW), so that an
// argument keeps every character, also those that the ANSI code page lacks.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace platform
