#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Runs a program to its end, with nothing on its standard input, and gives
// what it wrote to standard output. `arguments` (native bytes) begin with
// the program: a path, or a name looked up in PATH. Nothing when it could
// not be started or did not end with status 0.
std::optional<std::string> ProgramOutput(const std::vector<std::string>& arguments);

}  // namespace platform
