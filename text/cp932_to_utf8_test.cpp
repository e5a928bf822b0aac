/*
 * Checks the direct conversion from code page 932 to UTF-8 against the slower way through FromAnsi
 * and Utf16ToUtf8. A table of named cases also fixes the expected bytes, one test covers appending
 * to a filled string, and the last goes through every single byte and byte pair, first alone and
 * then joined into one long text.
 */
#include "text/cp932_to_utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "text/cp932.h"
#include "text/unicode.h"

namespace text {
namespace {

using namespace std::string_literals;

std::string Converted(std::string_view ansi) {
    std::string out;
    AppendAnsiAsUtf8(ansi, out);
    return out;
}

std::string ThroughUtf16(std::string_view ansi) { return Utf16ToUtf8(FromAnsi(ansi)); }

struct ConversionCase {
    const char* what;
    std::string ansi;
    std::string utf8;
};

// GoogleTest finds this overload by argument-dependent lookup and shows a failing case by its name
// rather than by its raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.what; }

class AnsiAsUtf8 : public testing::TestWithParam<ConversionCase> {};

TEST_P(AnsiAsUtf8, GivesTheCharactersAndTheBytesOfTheWayThroughUtf16) {
    const ConversionCase& c = GetParam();
    // The written-out bytes catch a wrong mapping, which the comparison below cannot:
    // AppendAnsiAsUtf8 reads its tables off FromAnsi, so both ways would be wrong alike.
    EXPECT_EQ(Converted(c.ansi), c.utf8);
    EXPECT_EQ(Converted(c.ansi), ThroughUtf16(c.ansi));
}

// A lead byte without its pair uses up one byte only: in "\x81\xFD" the 0x81 gives U+FFFD, and
// 0xFD is then read by itself as U+F8F1. The `s` suffix keeps the bytes from the NUL on, which a
// plain literal would lose on its way into std::string.
INSTANTIATE_TEST_SUITE_P(
    Table, AnsiAsUtf8,
    testing::Values(
        ConversionCase{"empty", "", ""},
        ConversionCase{"ASCII longer than a word, NUL included",
                       "\"Yamada, Ichiro\",100-0001\r\n\0x"s,
                       "\"Yamada, Ichiro\",100-0001\r\n\0x"s},
        ConversionCase{"half-width katakana", "\xA1\xB1\xDF", "｡ｱﾟ"},
        ConversionCase{"JIS X 0208 kanji amid ASCII", "1\x93\x8C\x8B\x9E,2\x93\x73", "1東京,2都"},
        ConversionCase{"a lead byte as trail byte", "\x81\x81@", "＝@"},
        ConversionCase{"NEC special characters", "\x87\x40\x87\x54", "①Ⅰ"},
        ConversionCase{"NEC-selected and IBM extensions", "\xED\x40\xFA\x40\xFB\xFC", "纊ⅰ髙"},
        ConversionCase{"Windows' wave dash, double bar, minus, cent, pound, not sign",
                       "\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA", "～∥－￠￡￢"},
        ConversionCase{"the backslash's full-width form", "\x81\x5F", "＼"},
        ConversionCase{"Windows' own single bytes", "\x80\xA0\xFD\xFE\xFF",
                       "\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
        ConversionCase{"an unassigned pair, whose trail then stands alone", "\x85\x40", "\uFFFD@"},
        ConversionCase{"a lead byte before a byte that is no trail byte", "\x81 b\x81\x7F",
                       "\uFFFD b\uFFFD\x7F"},
        ConversionCase{"a lead byte before a byte that is a character of its own",
                       "\x81\xFD\x85\xB1", "\uFFFD\uF8F1\uFFFDｱ"},
        ConversionCase{"a lone lead byte at the end", "a\x93\x8C\x82", "a東\uFFFD"},
        ConversionCase{"a lone lead byte as the whole text", "\xE0", "\uFFFD"}));

// The second call must start right after the three bytes of the first character, so the spare room
// each call adds has to be trimmed off again.
TEST(AnsiAsUtf8, KeepsWhatTheOutputHeldBefore) {
    std::string out = "\xEF\xBB\xBF";
    AppendAnsiAsUtf8("\x93\x8C", out);
    AppendAnsiAsUtf8("a", out);
    EXPECT_EQ(out, "\xEF\xBB\xBF東a");
}

// The conversion goes character by character, which gives the bytes of the
// whole text through UTF-16 only while no character decodes to half of a
// surrogate pair that the next could complete.
TEST(AnsiAsUtf8, GivesTheBytesOfTheWayThroughUtf16ForEveryByteAndEveryPair) {
    std::string everyPair;
    for (int b = 0; b < 0x100; ++b) {
        const std::string single(1, static_cast<char>(b));
        EXPECT_EQ(Converted(single), ThroughUtf16(single)) << b;
        for (int trail = 0; trail < 0x100; ++trail) {
            const std::string pair = {static_cast<char>(b), static_cast<char>(trail)};
            const std::u16string decoded = FromAnsi(pair);
            ASSERT_TRUE(std::none_of(decoded.begin(), decoded.end(),
                                     [](char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }))
                << b << " " << trail;
            // Two bytes are too few for the eight-byte ASCII copy, so only the joined text below
            // reaches it.
            ASSERT_EQ(Converted(pair), Utf16ToUtf8(decoded)) << b << " " << trail;
            everyPair += pair;
        }
    }
    // The same run together, so that ASCII runs and pairs follow each other at
    // every offset within a word, and at the end a lead byte without its trail.
    everyPair += "\x81";
    EXPECT_EQ(Converted(everyPair), ThroughUtf16(everyPair));
    // Without its first byte, a NUL, the leading ASCII run is cut into words one byte later.
    EXPECT_EQ(Converted(everyPair.substr(1)), ThroughUtf16(everyPair.substr(1)));
}

}  // namespace
}  // namespace text
