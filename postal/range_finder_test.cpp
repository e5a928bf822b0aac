/*
 * Checks the binary search against the plain test of each entry, PrefectureRange::Holds, over
 * random ranges and chosen edge codes. A second test covers the entries for which no finder is
 * built.
 */
#include "postal/range_finder.h"

#include <gtest/gtest.h>

#include <random>

#include "postal/code_table.h"

namespace velkoria {
namespace {

// The ends are packed before their strings are moved into the range, as a moved string no longer
// holds its text.
PrefectureRange Range(std::string low, std::string high) {
    PrefectureRange range;
    range.fieldCount = 3;
    range.packedLow = PackedCode(low);
    range.packedHigh = PackedCode(high);
    range.low = std::move(low);
    range.high = std::move(high);
    return range;
}

// The entries found are exactly those that a test of each would find, in
// order, for codes inside, on and beside the ends, overlapping ranges, and
// codes of other lengths.
TEST(RangeFinder, FindsWhatTestingEachEntryFinds) {
    // The fixed seed gives the same ranges and codes on each run, so a failure can be repeated.
    std::mt19937 random(14);
    auto code = [&] {
        std::string text = std::to_string(random() % 10000000);
        // Zeros in front make seven digits, 42 becoming 0000042, so that comparing strings orders
        // the codes as numbers and the swap below puts the lower end first.
        return std::string(7 - text.size(), '0') + text;
    };
    std::vector<PrefectureRange> ranges;
    for (int r = 0; r < 60; ++r) {
        std::string low = code();
        std::string high = code();
        if (high < low) {
            std::swap(low, high);
        }
        ranges.push_back(Range(low, high));
    }
    // A range of one code makes a stretch one value wide; 0999999 and 1000001 in the list below
    // lie on either side of it.
    ranges.push_back(Range("1000000", "1000000"));
    const std::optional<RangeFinder> finder = RangeFinder::For(ranges);
    ASSERT_TRUE(finder);
    std::vector<std::string> codes = {"",         "0",       "0000000", "9999999", "100000",
                                      "10000000", "1000000", "0999999", "1000001"};
    for (const PrefectureRange& range : ranges) {
        // The longer codes extend an end by one digit, so they sort just after it in byte order.
        codes.insert(codes.end(), {range.low, range.high, range.low + "0", range.high + "9"});
    }
    for (int i = 0; i < 2000; ++i) {
        codes.push_back(code());
    }
    for (const std::string& c : codes) {
        std::vector<std::uint32_t> expected;
        for (std::uint32_t r = 0; r < ranges.size(); ++r) {
            if (ranges[r].Holds(c, PackedCode(c))) {
                expected.push_back(r);
            }
        }
        // Holding takes only packed codes, so a code that has no packed form is not compared.
        if (const std::optional<std::uint64_t> packed = PackedCode(c)) {
            const std::span<const std::uint32_t> found = finder->Holding(*packed);
            EXPECT_EQ(std::vector<std::uint32_t>(found.begin(), found.end()), expected) << c;
        }
    }
}

// Each case breaks one condition beside a regular entry or alone: too few fields, then an upper
// end of eight digits.
TEST(RangeFinder, LeavesIrregularEntriesToBeTestedOneByOne) {
    PrefectureRange shortEntry = Range("1000000", "1999999");
    shortEntry.fieldCount = 2;
    EXPECT_FALSE(RangeFinder::For({Range("0000000", "0999999"), shortEntry}));
    EXPECT_FALSE(RangeFinder::For({Range("0000000", "09999999")}));
}

}  // namespace
}  // namespace velkoria
