#include "postal/code_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace velkoria {
namespace {

using Lines = std::vector<std::uint32_t>;

Lines LinesOf(const CodeTable& table, std::string_view code) {
    const auto lines = table.LinesOf(code);
    return Lines(lines.begin(), lines.end());
}

// Codes that share their first bytes, differ only in length, or are too long
// to pack must never be taken for one another.
TEST(CodeTable, FindsTheLinesOfExactlyTheCode) {
    const std::string withNul("123\0", 4);
    const std::pair<std::string, std::uint32_t> added[] = {
        {"1000001", 0}, {"0600000", 1},  {"1000001", 2}, {"123", 3},      {withNul, 4},
        {"12", 5},      {"12345678", 6}, {"1000001", 7}, {"12345678", 8}, {"", 9}};
    CodeTable table;
    for (const auto& [code, line] : added) {
        table.Add(code, line);
    }
    table.Finish();
    EXPECT_EQ(LinesOf(table, "1000001"), (Lines{0, 2, 7}));
    EXPECT_EQ(LinesOf(table, "0600000"), (Lines{1}));
    EXPECT_EQ(LinesOf(table, "123"), (Lines{3}));
    EXPECT_EQ(LinesOf(table, withNul), (Lines{4}));
    EXPECT_EQ(LinesOf(table, "12"), (Lines{5}));
    EXPECT_EQ(LinesOf(table, "12345678"), (Lines{6, 8}));
    EXPECT_EQ(LinesOf(table, ""), (Lines{9}));
    for (const char* absent : {"1000002", "1", "1234", "123456789", "1000001 "}) {
        EXPECT_TRUE(LinesOf(table, absent).empty()) << absent;
    }
    // Every code of every kind comes back with each of its lines.
    std::vector<std::pair<std::string, std::uint32_t>> visited;
    table.ForEachCode(
        [&](std::string_view code, std::uint32_t line) { visited.emplace_back(code, line); });
    std::sort(visited.begin(), visited.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(visited, (std::vector<std::pair<std::string, std::uint32_t>>(std::begin(added),
                                                                           std::end(added))));
}

// Seven-digit codes are kept by their first three digits: codes at the ends
// of those groups, in neighbouring groups and repeated on many lines are all
// found on their own lines, in order.
TEST(CodeTable, FindsSevenDigitCodesAsAListOfPairsWould) {
    std::mt19937 random(14);
    std::vector<std::string> pool = {"0000000", "0009999", "0010000", "9999999",
                                     "1000000", "1009999", "0999999", "4520961"};
    for (int i = 0; i < 300; ++i) {
        const std::string digits = std::to_string(random() % 10000000);
        pool.push_back(std::string(7 - digits.size(), '0') + digits);
    }
    CodeTable table;
    std::vector<std::pair<std::string, std::uint32_t>> added;
    for (std::uint32_t line = 0; line < 3000; ++line) {
        added.emplace_back(pool[random() % pool.size()], line);
        table.Add(added.back().first, line);
    }
    table.Finish();
    pool.push_back("1000001");
    for (const std::string& code : pool) {
        Lines expected;
        for (const auto& [addedCode, line] : added) {
            if (addedCode == code) {
                expected.push_back(line);
            }
        }
        EXPECT_EQ(LinesOf(table, code), expected) << code;
    }
    EXPECT_TRUE(LinesOf(CodeTable(), "1000001").empty());
}

// The lookup compares packed codes with the ranges' packed ends, so packing
// must keep the byte order, a text before every longer text it starts.
TEST(CodeTable, PackedCodesOrderAsTheirBytes) {
    const std::string codes[] = {"",
                                 "0",
                                 "1",
                                 "10",
                                 "1000000",
                                 "1000001",
                                 "100000",
                                 "0600000",
                                 "9999999",
                                 "\xff",
                                 "1\xff",
                                 "a",
                                 std::string("1\0", 2),
                                 std::string("1\0\0", 3)};
    for (const std::string& a : codes) {
        for (const std::string& b : codes) {
            EXPECT_EQ(*PackedCode(a) < *PackedCode(b), a < b) << a << " / " << b;
            EXPECT_EQ(*PackedCode(a) == *PackedCode(b), a == b) << a << " / " << b;
        }
    }
    EXPECT_FALSE(PackedCode("12345678"));
}

}  // namespace
}  // namespace velkoria
