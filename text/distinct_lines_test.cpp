#include "text/distinct_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Enough lines to grow the table several times, each seen three times, and
// lines added again after the table was freed.
TEST(DistinctLines, NumbersEachLineOnceInTheOrderFirstSeen) {
    text::DistinctLines lines;
    EXPECT_EQ(lines.Add(""), 0u);
    for (int round = 0; round < 3; ++round) {
        for (std::uint32_t i = 0; i < 5000; ++i) {
            ASSERT_EQ(lines.Add("line " + std::to_string(i)), i + 1) << round;
        }
    }
    EXPECT_EQ(lines.Add(""), 0u);
    lines.StopAdding();
    EXPECT_EQ(lines.Add("line 4321"), 4322u);
    EXPECT_EQ(lines.Add("new"), 5001u);
    ASSERT_EQ(lines.size(), 5002u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[4322], "line 4321");
    EXPECT_EQ(lines[5001], "new");
}

}  // namespace
