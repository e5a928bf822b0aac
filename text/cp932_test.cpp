#include <gtest/gtest.h>

#include "text/cp932.h"

namespace text {
namespace {

struct MappingCase {
    std::u16string text;
    std::string bytes;
    bool bothWays;
};

class Cp932Mapping : public testing::TestWithParam<MappingCase> {};

TEST_P(Cp932Mapping, EncodesAndDecodesAsWindowsDoes) {
    const MappingCase& c = GetParam();
    EXPECT_EQ(ToAnsi(c.text), c.bytes);
    if (c.bothWays) {
        EXPECT_EQ(FromAnsi(c.bytes), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Mapping,
    testing::Values(MappingCase{u"\uFF5E", "\x81\x60", true},  // ～
                    MappingCase{u"\uFF0D", "\x81\x7C", true},  // －
                    MappingCase{u"\uFF3C", "\x81\x5F", true},  // ＼
                    MappingCase{u"①", "\x87\x40", true}, MappingCase{u"髙", "\xFB\xFC", true},
                    MappingCase{u"𠮷", "?", false},  // outside the BMP: one "?" for the pair
                    MappingCase{u"é", "?", false}, MappingCase{u"ｱ", "\xB1", true},
                    MappingCase{u"A,\"", "A,\"", true},
                    // Windows' own single bytes, which have no JIS character
                    MappingCase{u"\u0080", "\x80", true}, MappingCase{u"\uF8F0", "\xA0", true},
                    MappingCase{u"\uF8F1", "\xFD", true}, MappingCase{u"\uF8F2", "\xFE", true},
                    MappingCase{u"\uF8F3", "\xFF", true}));

TEST(Cp932, UnmappableCharactersBecomeOneQuestionMarkEach) {
    EXPECT_EQ(ToAnsi(u"a𠮷é東"), "a??\x93\x8C");
}

TEST(Cp932, UndecodableBytesBecomeOneReplacementEachAndNeverAbort) {
    // 0x85 0x40 is an unassigned pair, whose trail then stands alone; 0x81 0x20 is a lead byte with
    // no valid trail, which must not swallow the space; a lead byte at the very end.
    EXPECT_EQ(FromAnsi("\x85\x40"
                       "a\x81 b\x82"),
              u"\uFFFD@a\uFFFD b\uFFFD");
}

// Every single byte is a character; every assigned pair decodes to one
// character and encodes back to itself, or, for the characters that code
// page 932 holds twice, to the one code Windows writes for it.
TEST(Cp932, RoundTripsEveryByteAndEveryAssignedPair) {
    for (int b = 0; b < 0x100; ++b) {
        const std::string single(1, static_cast<char>(b));
        if (IsAnsiLeadByte(static_cast<unsigned char>(b))) {
            EXPECT_EQ(FromAnsi(single), u"\uFFFD") << b;
            continue;
        }
        const std::u16string text = FromAnsi(single);
        ASSERT_EQ(text.size(), 1u) << b;
        EXPECT_NE(text[0], u'\uFFFD') << b;
        EXPECT_EQ(ToAnsi(text), single) << b;
    }
    int assigned = 0;
    int twice = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsAnsiLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsAnsiTrailByte(static_cast<unsigned char>(trail))) continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = FromAnsi(pair);
            if (text.size() != 1) {
                EXPECT_EQ(text[0], u'\uFFFD') << lead << " " << trail;
                continue;
            }
            ++assigned;
            const std::string back = ToAnsi(text);
            if (back != pair) {
                ++twice;
                ASSERT_EQ(back.size(), 2u) << lead << " " << trail;
                EXPECT_EQ(FromAnsi(back), text) << lead << " " << trail;
            }
        }
    }
    // The JIS rows alone hold 6,879 characters; NEC's selection of IBM's
    // extensions (rows 0xED and 0xEE) are all second codes.
    EXPECT_GT(assigned, 6879);
    EXPECT_GE(twice, 374);
}

}  // namespace
}  // namespace text

namespace text {
namespace {

// The fast path must give exactly the round trip, for every single byte,
// every byte pair and the broken sequences around them.
TEST(Cp932, CanonicalAnsiIsTheRoundTripThroughUtf16) {
    auto check = [](const std::string& bytes) {
        ASSERT_EQ(CanonicalAnsi(bytes), ToAnsi(FromAnsi(bytes))) << ::testing::PrintToString(bytes);
    };
    for (int a = 0; a < 256; ++a) {
        const std::string single(1, static_cast<char>(a));
        check(single);
        check("x" + single + ",");
        for (int b = 0; b < 256; ++b) {
            check(single + static_cast<char>(b));
        }
        // Past a run of plain ASCII long enough to be checked in words.
        check("abcdefghijklmnopq" + single + "\x88\xEA" + "abcdefgh" + single);
    }
    check(ToAnsi(u"東京都千代田区ｶﾞ①髙"));
}

}  // namespace
}  // namespace text
