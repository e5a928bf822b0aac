#pragma once

#include <string>

namespace platform {

// The folder of the running program's executable file, as an ANSI path
// without a trailing separator.
std::string ExecutableFolder();

}  // namespace platform
