#include <gtest/gtest.h>

#include <set>

#include "text/cp932.h"
#include "text/width_mapping.h"

namespace text {
namespace {

struct WidthCase {
    std::string full;
    std::string half;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << testing::PrintToString(c.full); }

// Both directions: full-width bytes to half-width bytes and back.
class WidthBothWays : public testing::TestWithParam<WidthCase> {};

TEST_P(WidthBothWays, MapsToTheOtherWidthAndBack) {
    EXPECT_EQ(HalfWidthAnsi(GetParam().full), GetParam().half);
    EXPECT_EQ(FullWidthAnsi(GetParam().half), GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WidthBothWays,
    testing::Values(WidthCase{"\x82\x50\x82\x51\x82\x52", "123"},           // １２３
                    WidthCase{"\x81\x40", " "},                             // ideographic space
                    WidthCase{"\x82\x60\x82\x9A", "Az"},                    // Ａｚ
                    WidthCase{"\x81\x7C", "-"},                             // － U+FF0D
                    WidthCase{"\x81\x60", "~"},                             // ～ U+FF5E
                    WidthCase{"\x81\x5F", "\\"},                            // ＼ U+FF3C
                    WidthCase{"\xFA\x56\xFA\x57", "'\""},                   // ＇＂ U+FF07, U+FF02
                    WidthCase{"\x83\x4B", "\xB6\xDE"},                      // ガ ｶﾞ
                    WidthCase{"\x83\x70", "\xCA\xDF"},                      // パ ﾊﾟ
                    WidthCase{"\x83\x94", "\xB3\xDE"},                      // ヴ ｳﾞ
                    WidthCase{"\x83\x41\x83\x93\x83\x62", "\xB1\xDD\xAF"},  // アンッ
                    WidthCase{"\x81\x42\x81\x75\x81\x76\x81\x41\x81\x45\x81\x5B\x81\x4A\x81\x4B",
                              "\xA1\xA2\xA3\xA4\xA5\xB0\xDE\xDF"},  // 。「」、・ー゛゜
                    WidthCase{"\x93\x8C\x8B\x9E\x82\xA0", "\x93\x8C\x8B\x9E\x82\xA0"},  // 東京あ
                    WidthCase{"", ""}));

struct OneWayCase {
    std::string input;
    std::string output;
};

void PrintTo(const OneWayCase& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class HalfWidthOnly : public testing::TestWithParam<OneWayCase> {};

TEST_P(HalfWidthOnly, Maps) { EXPECT_EQ(HalfWidthAnsi(GetParam().input), GetParam().output); }

INSTANTIATE_TEST_SUITE_P(
    Table, HalfWidthOnly,
    testing::Values(
        // the second codes of ＇＂
        OneWayCase{"\xEE\xFB\xEE\xFC", "'\""},
        // ’ ” ￥ ￣ ヵ ヶ ヮ ヰ have no half-width form in the table
        OneWayCase{"\x81\x66\x81\x68\x81\x8F\x81\x50", "\x81\x66\x81\x68\x81\x8F\x81\x50"},
        OneWayCase{"\x83\x95\x83\x96\x83\x8E\x83\x90", "\x83\x95\x83\x96\x83\x8E\x83\x90"},
        // ≠ then P: its second byte and the P are not read as １
        OneWayCase{"\x81\x82P", "\x81\x82P"}));

class FullWidthOnly : public testing::TestWithParam<OneWayCase> {};

TEST_P(FullWidthOnly, Maps) { EXPECT_EQ(FullWidthAnsi(GetParam().input), GetParam().output); }

INSTANTIATE_TEST_SUITE_P(
    Table, FullWidthOnly,
    testing::Values(
        // a mark that joins no letter stays a mark of its own
        OneWayCase{"\xB1\xDE", "\x83\x41\x81\x4A"},  // ｱﾞ: ア゛
        OneWayCase{"\xB6\xDF", "\x83\x4A\x81\x4B"},  // ｶﾟ: カ゜
        OneWayCase{"\xDC\xDE", "\x83\x8F\x81\x4A"},  // ﾜﾞ: ワ゛, code page 932 has no ヷ
        OneWayCase{"\xDE\xB6", "\x81\x4A\x83\x4A"},  // the mark before its letter
        OneWayCase{"\xB6\xDE\xDE", "\x83\x4B\x81\x4A"},
        // the second byte of a two-byte character is not taken for ASCII or a mark
        OneWayCase{"\x83\x41\x83\xDE", "\x83\x41\x83\xDE"},
        OneWayCase{"\x95\x5C", "\x95\x5C"},  // 表 holds the byte of the backslash
        // a lead byte without a valid second byte stays a byte of its own
        OneWayCase{"\x82 A", "\x82\x81\x40\x82\x60"}, OneWayCase{"\x82", "\x82"},
        OneWayCase{"\x80\xA0\xFD", "\x80\xA0\xFD"},
        OneWayCase{std::string("a\0b", 3), std::string("\x82\x81\0\x82\x82", 5)}));

// The UTF-16 side of every row, in code page 932.
std::string FullBytes(const WidthPair& row) { return ToAnsi(std::u16string(1, row.full)); }
std::string HalfBytes(const WidthPair& row) {
    std::u16string half(1, row.half);
    if (row.mark != 0) {
        half += row.mark;
    }
    return ToAnsi(half);
}

TEST(WidthTable, EveryRowMapsAsItsUtf16FormsDo) {
    std::set<char16_t> fullSeen;
    for (const WidthPair& row : WidthTable()) {
        SCOPED_TRACE(testing::Message() << std::hex << int(row.full));
        EXPECT_TRUE(fullSeen.insert(row.full).second);
        const std::string full = FullBytes(row);
        const std::string half = HalfBytes(row);
        ASSERT_EQ(full.size(), 2u);
        ASSERT_EQ(half.size(), row.mark == 0 ? 1u : 2u);
        EXPECT_EQ(HalfWidthAnsi(full), half);
        EXPECT_EQ(FullWidthAnsi(half), full);
    }
}

TEST(WidthTable, CoversEveryKatakanaThatHasAHalfWidthForm) {
    // ァ (0x83 0x40) to ヴ (0x83 0x94); ヮ ヰ ヱ have none
    for (int trail = 0x40; trail <= 0x94; ++trail) {
        if (trail == 0x7F || trail == 0x8E || trail == 0x90 || trail == 0x91) continue;
        const std::string katakana{'\x83', static_cast<char>(trail)};
        const std::string half = HalfWidthAnsi(katakana);
        EXPECT_NE(half, katakana) << std::hex << trail;
        EXPECT_EQ(FullWidthAnsi(half), katakana) << std::hex << trail;
    }
}

TEST(WidthTable, CoversAsciiTheSpaceAndEveryHalfWidthKatakana) {
    for (int b = 0x20; b <= 0xDF; ++b) {
        if (b > 0x7E && b < 0xA1) continue;
        const std::string full = FullWidthAnsi(std::string(1, static_cast<char>(b)));
        EXPECT_EQ(full.size(), 2u) << std::hex << b;
        EXPECT_EQ(HalfWidthAnsi(full), std::string(1, static_cast<char>(b))) << std::hex << b;
    }
}

// Every other character of code page 932, one- or two-byte, keeps its bytes;
// a second code of a full-width character maps as the first does.
TEST(WidthTable, EveryOtherCharacterKeepsItsBytes) {
    std::u16string halfOnly;
    for (const WidthPair& row : WidthTable()) {
        if (row.mark == 0) halfOnly += row.half;
    }
    auto rowOf = [](char16_t full) -> const WidthPair* {
        for (const WidthPair& row : WidthTable()) {
            if (row.full == full) return &row;
        }
        return nullptr;
    };
    for (int lead = 0; lead < 0x100; ++lead) {
        for (int trail = 0x40; trail < 0x100; ++trail) {
            std::string bytes(1, static_cast<char>(lead));
            if (IsAnsiLeadByte(static_cast<unsigned char>(lead))) {
                bytes += static_cast<char>(trail);
            } else if (trail > 0x40) {
                break;
            }
            const std::u16string text = FromAnsi(bytes);
            const bool oneCharacter = text.size() == 1 && text[0] != u'\uFFFD';
            const WidthPair* row = oneCharacter ? rowOf(text[0]) : nullptr;
            SCOPED_TRACE(testing::Message() << std::hex << lead << " " << trail);
            EXPECT_EQ(HalfWidthAnsi(bytes), row ? HalfBytes(*row) : bytes);
            const bool widens = oneCharacter && halfOnly.find(text[0]) != std::u16string::npos;
            if (!widens) {
                EXPECT_EQ(FullWidthAnsi(bytes), bytes);
            }
        }
    }
}

}  // namespace
}  // namespace text
