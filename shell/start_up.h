#pragma once

#include <optional>
#include <string>

#include "platform/instance_lock.h"

namespace velkoria {

// What Velkoria does at its start before any window: the single-instance
// guard, the program folder as the current folder, then either the finish
// of an update that the launcher has just started or the hand-off to the
// version checker and the wait for its answer. `lock` holds the
// single-instance lock from then on. Returns the exit code to end with at
// once (1 when another copy runs, 0 when an update is to be installed), or
// nothing when the windows are to be made.
std::optional<int> PrepareStart(platform::InstanceLock& lock, const std::string& programFolder);

}  // namespace velkoria
