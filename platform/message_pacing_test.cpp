/*
 * Runs MessagePacing on a steady clock that the test sets by hand through a hook, so the intervals
 * are exact and nothing has to wait.
 */
#include "platform/message_pacing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/hooks.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

TEST(MessagePacing, LetsMessagesThroughAtTheFirstAskThenOnceTheIntervalHasPassed) {
    std::chrono::steady_clock::time_point now{};
    const ScopedHooks hooks({.steadyClock = [&] { return now; }});
    EXPECT_TRUE(MessagePacing::Due());
    EXPECT_TRUE(MessagePacing::Due());
    {
        const MessagePacing pacing(milliseconds(10));
        std::vector<bool> due;
        // With 10 ms, 110 passes because it is exactly 10 after 100; 119 is 9 after 110 and is
        // refused. The second 135 is 0 after the first.
        for (const int at : {100, 103, 109, 110, 112, 119, 120, 135, 135}) {
            now = std::chrono::steady_clock::time_point(milliseconds(at));
            due.push_back(MessagePacing::Due());
        }
        EXPECT_EQ(due,
                  (std::vector<bool>{true, false, false, true, false, false, true, true, false}));
    }
    // Without pacing, every ask lets them through again.
    EXPECT_TRUE(MessagePacing::Due());
    EXPECT_TRUE(MessagePacing::Due());
    // A new pacing starts afresh: its first ask lets them through.
    const MessagePacing pacing(milliseconds(10));
    // The clock still stands at 135, where the earlier pacing last let messages through; a mark
    // left over from it would refuse this ask.
    EXPECT_TRUE(MessagePacing::Due());
    EXPECT_FALSE(MessagePacing::Due());
}

}  // namespace
}  // namespace platform
