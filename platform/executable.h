#pragma once

#include <string>

namespace platform {

// The folder of the running program's executable file, without a trailing
// separator.
std::string ExecutableFolder();

}  // namespace platform
