#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts a program that lives on by itself, as the desktop's shell starts
// one: no child of this process, in a session of its own, with the signals
// at their defaults. `arguments` (native bytes) begin with the program: a
// path, or a name looked up in PATH. An empty working folder keeps this
// process's. True once the program runs; false when it could not be found,
// entered or executed. With `hasEnded`, it is set to what tells, without
// waiting, whether the program has ended since, however it ended (on a
// system that cannot tell, never).
bool StartDetachedProcess(const std::vector<std::string>& arguments,
                          const std::string& workingFolder,
                          std::function<bool()>* hasEnded = nullptr);

}  // namespace platform
