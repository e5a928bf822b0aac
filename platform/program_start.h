#pragma once

#include <string>

namespace platform {

// Starts the program at the path, as the shell's "open" of a program does: a
// relative path counts from the current folder. True once it runs. The
// installed hook answers in its place when there is one.
bool StartProgram(const std::string& path);

}  // namespace platform
