/*
 * Blocks the calling thread, asking first and sleeping between checks, so a zero patience still
 * gets one check before the steady-clock deadline can fail it.
 */
#include "tests/support/wait_until.h"

#include <thread>

namespace velkoria::test_support {

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace velkoria::test_support
