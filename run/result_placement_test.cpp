#include "run/result_placement.h"

#include <gtest/gtest.h>

namespace velkoria {
namespace {

struct PlacementCase {
    platform::ScreenSize screen;
    WindowPlacement expected;
};

class ResultWindowPlacementCases : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ResultWindowPlacementCases, FitsTheScreen) {
    EXPECT_EQ(ResultWindowPlacement(GetParam().screen), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ResultWindowPlacementCases,
    ::testing::Values(
        // A small screen takes nine tenths, centred above the task bar, then maximised.
        PlacementCase{{1024, 768}, {51, 22, 921, 691, true}},
        PlacementCase{{800, 600}, {40, 14, 720, 540, true}},
        // One pixel wider is no longer small.
        PlacementCase{{1025, 768}, {0, 22, 1024, 691, false}},
        PlacementCase{{1280, 800}, {128, 24, 1024, 720, false}},
        PlacementCase{{1280, 801}, {128, 0, 1024, 768, false}},
        PlacementCase{{1920, 1080}, {448, 140, 1024, 768, false}},
        PlacementCase{{1024, 1024}, {0, 112, 1024, 768, false}}));

}  // namespace
}  // namespace velkoria
