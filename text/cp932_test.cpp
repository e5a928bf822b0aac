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
                    MappingCase{u"A,\"", "A,\"", true}));

TEST(Cp932, UnmappableCharactersBecomeOneQuestionMarkEach) {
    EXPECT_EQ(ToAnsi(u"a𠮷é東"), "a??\x93\x8C");
}

TEST(Cp932, UndecodableBytesBecomeOneReplacementEachAndNeverAbort) {
    // 0x80 and 0xA0 are unassigned; 0x81 0x20 is a lead byte with no valid
    // trail, which must not swallow the space; a lead byte at the very end.
    EXPECT_EQ(FromAnsi("\x80"
                       "a\xA0"
                       "\x81 b\x82"),
              u"\uFFFDa\uFFFD\uFFFD b\uFFFD");
}

TEST(Cp932, RoundTripsEveryAssignedDoubleByteCharacterOfTheJisRows) {
    for (int lead = 0x88; lead <= 0x9F; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = FromAnsi(bytes);
            if (text.size() == 1) {
                EXPECT_EQ(ToAnsi(text), bytes) << lead << " " << trail;
            }
        }
    }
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
