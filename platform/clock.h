#pragma once

#include <chrono>

namespace platform {

// The time on a steady clock, as the installed hook tells it (platform/hooks.h):
// the system's, or one that a test moves by hand.
std::chrono::steady_clock::time_point SteadyNow();

}  // namespace platform
