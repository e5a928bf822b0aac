/*
 * Hands the pause to the installed hook, which replaces the thread's own sleep rather than adding
 * to it.
 */
#include "platform/sleep.h"

#include <chrono>
#include <thread>

#include "platform/hooks.h"

namespace platform {

void Sleep(int milliseconds) {
    if (const auto& sleep = InstalledHooks().sleep) {
        sleep(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

}  // namespace platform
