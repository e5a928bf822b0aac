#include "postal/code_table.h"

#include <gtest/gtest.h>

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
