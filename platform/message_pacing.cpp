/*
 * Keeps one pacing state for the whole process: the constructor sets it, Due() reads and updates
 * it, and the destructor clears it.
 */
#include "platform/message_pacing.h"

#include <optional>

#include "platform/clock.h"

namespace platform {
namespace {

struct Pacing {
    std::chrono::milliseconds interval{0};
    // When the messages were last let through; nothing before the first ask.
    std::optional<std::chrono::steady_clock::time_point> last;
    bool active = false;
};

Pacing& State() {
    static Pacing pacing;
    return pacing;
}

}  // namespace

MessagePacing::MessagePacing(std::chrono::milliseconds interval) {
    State() = {interval, std::nullopt, true};
}

// Clears the state rather than restoring an earlier one, so the end of a nested pacing would end
// the outer one too.
MessagePacing::~MessagePacing() { State() = {}; }

bool MessagePacing::Due() {
    Pacing& pacing = State();
    if (!pacing.active) {
        return true;
    }
    const auto now = SteadyNow();
    if (pacing.last && now - *pacing.last < pacing.interval) {
        return false;
    }
    // Refused asks leave the mark alone, so frequent asking does not put off the next pass.
    pacing.last = now;
    return true;
}

}  // namespace platform
