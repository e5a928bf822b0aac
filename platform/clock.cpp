/*
 * Looks the hook up on each call and falls back to the standard library's steady clock.
 */
#include "platform/clock.h"

#include "platform/hooks.h"

namespace platform {

std::chrono::steady_clock::time_point SteadyNow() {
    if (const auto& clock = InstalledHooks().steadyClock) {
        return clock();
    }
    return std::chrono::steady_clock::now();
}

}  // namespace platform
