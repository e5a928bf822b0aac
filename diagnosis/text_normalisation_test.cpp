/*
 * Table tests for the conversions that bring address text into the form of the reference data.
 * Each table pairs an input with its expected output in code page 932 bytes, and a fixture per
 * function runs the pairs through it. The tables cover ordinary text, empty input, embedded zero
 * bytes and characters that must stay as they are. A further table chains three of the functions
 * as a postal code needs them.
 */
#include <gtest/gtest.h>

#include "diagnosis/text_normalisation.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

struct Case {
    std::string input;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup and shows the input of a failing case as
// text.
void PrintTo(const Case& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class ToHalfWidthCases : public testing::TestWithParam<Case> {};
TEST_P(ToHalfWidthCases, Maps) { EXPECT_EQ(ToHalfWidth(GetParam().input), GetParam().output); }
// Half width leaves kanji numerals alone: 一二三 comes out unchanged, which is why a postal code
// needs KanjiNumeralsToDigits as a second step.
INSTANTIATE_TEST_SUITE_P(Table, ToHalfWidthCases,
                         testing::Values(Case{Ansi(u"１２３"), "123"},
                                         Case{Ansi(u"ガ"), Ansi(u"ｶﾞ")},
                                         Case{Ansi(u"〒１２３－４５６７"), Ansi(u"〒123-4567")},
                                         Case{Ansi(u"東京　一二三"), Ansi(u"東京 一二三")},
                                         Case{"", ""},
                                         // the result ends at the first zero byte
                                         Case{std::string("\x82\x50\0\x82\x51", 5), "1"}));

class ToFullWidthCases : public testing::TestWithParam<Case> {};
TEST_P(ToFullWidthCases, Maps) { EXPECT_EQ(ToFullWidth(GetParam().input), GetParam().output); }
// The explicit length 3 keeps the zero byte in the input; built from the literal alone, the string
// would already end after "a".
INSTANTIATE_TEST_SUITE_P(
    Table, ToFullWidthCases,
    testing::Values(Case{"1-2", Ansi(u"１－２")}, Case{Ansi(u"ｶﾞ"), Ansi(u"ガ")},
                    Case{Ansi(u"東京都千代田区1丁目 ﾊﾟｰｸ"), Ansi(u"東京都千代田区１丁目　パーク")},
                    Case{"", ""}, Case{std::string("a\0b", 3), Ansi(u"ａ")}));

class KanjiNumeralsToDigitsCases : public testing::TestWithParam<Case> {};
TEST_P(KanjiNumeralsToDigitsCases, Maps) {
    EXPECT_EQ(KanjiNumeralsToDigits(GetParam().input), GetParam().output);
}
// 十 stays, since it stands for no single digit. In the last case the expected text is split into
// two literals because "\x821" would be read as one long hex escape.
INSTANTIATE_TEST_SUITE_P(Table, KanjiNumeralsToDigitsCases,
                         testing::Values(Case{Ansi(u"〇"), "0"},
                                         Case{Ansi(u"一二三四五六七八九"), "123456789"},
                                         Case{Ansi(u"十"), Ansi(u"十")},
                                         Case{Ansi(u"東一丁目"), Ansi(u"東1丁目")}, Case{"x", "x"},
                                         Case{"", ""},
                                         // ｈ then a character led by 0xEA: the byte scan finds 一
                                         // (0x88 0xEA) across their boundary
                                         Case{"\x82\x88\xEA\x40",
                                              "\x82"
                                              "1\x40"}));

class DigitsOnlyCases : public testing::TestWithParam<Case> {};
TEST_P(DigitsOnlyCases, Keeps) { EXPECT_EQ(DigitsOnly(GetParam().input), GetParam().output); }
// Full-width １ is the bytes 0x82 0x50, and neither lies between '0' and '9', so the character
// vanishes whole.
INSTANTIATE_TEST_SUITE_P(Table, DigitsOnlyCases,
                         testing::Values(Case{"123-4567", "1234567"}, Case{Ansi(u"東京都"), ""},
                                         Case{Ansi(u"１２"), ""},  // only ASCII digits count
                                         Case{std::string{'1', '2', '\0', '3', '4'}, "12"},
                                         Case{"", ""}));

// The three steps of a postal code in the order the diagnosis applies them.
class PostalCodePath : public testing::TestWithParam<Case> {};
TEST_P(PostalCodePath, LeavesTheAsciiDigits) {
    EXPECT_EQ(DigitsOnly(KanjiNumeralsToDigits(ToHalfWidth(GetParam().input))), GetParam().output);
}
// In the third case 十 survives the numeral step and is then dropped by DigitsOnly, which leaves
// six zeros, not seven digits. Text without any digit gives an empty code.
INSTANTIATE_TEST_SUITE_P(Table, PostalCodePath,
                         testing::Values(Case{Ansi(u"〒１２３－４５６７"), "1234567"},
                                         Case{Ansi(u"一二三四五六七"), "1234567"},
                                         Case{Ansi(u"十〇〇－〇〇〇〇"), "000000"},
                                         Case{Ansi(u"ＴＥＬ なし"), ""}));

TEST(ByteToText, HoldsExactlyThatByte) {
    EXPECT_EQ(ByteToText('a'), "a");
    EXPECT_EQ(ByteToText('\x82'), "\x82");
    // The expected value is built by count, because comparing with "" would ask for length 0.
    EXPECT_EQ(ByteToText('\0'), std::string(1, '\0'));
}

}  // namespace
}  // namespace velkoria
