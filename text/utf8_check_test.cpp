#include <gtest/gtest.h>

#include "text/utf8_check.h"

#include <string>

namespace text {
namespace {

// Each text is given whole, then cut in two at every place: a character
// that runs on into the next piece is judged as a whole one.
TEST(Utf8Check, TellsTextThatUsesUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        bool usesUtf8;
    };
    const Case cases[] = {
        {"UTF-8 Japanese", "\xE6\x9D\xB1\xE4\xBA\xAC,1\r\n", true},
        {"two, three and four bytes", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", true},
        {"ASCII only", "name,100-0001\r\n", false},
        {"nothing", "", false},
        {"code page 932 Japanese", "\x93\x8C\x8B\x9E,1\r\n", false},
        {"half-width katakana of code page 932", "\xB1\xB2\xB3", false},
        {"a character cut off at the end", "\xE6\x9D\xB1\xE4\xBA", false},
        {"an overlong form", "\xC0\x80", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lead byte that never leads", "\xF5\x80\x80\x80", false},
        {"a continuation byte alone", "a\x80", false},
        {"UTF-8 but for its last line", "\xE6\x9D\xB1\r\n\x93\x8C\r\n", false},
    };
    for (const Case& c : cases) {
        Utf8Check whole;
        whole.Add(c.bytes);
        EXPECT_EQ(whole.UsesUtf8(), c.usesUtf8) << c.what;
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            Utf8Check pieces;
            pieces.Add(std::string_view(c.bytes).substr(0, cut));
            pieces.Add(std::string_view(c.bytes).substr(cut));
            EXPECT_EQ(pieces.UsesUtf8(), c.usesUtf8) << c.what << ", cut at " << cut;
        }
    }
}

// The first bytes of a longer text: a character cut off at their end may go
// on in the bytes that follow.
TEST(Utf8Check, TellsTheStartOfATextThatUsesUtf8) {
    struct Case {
        const char* what;
        std::string bytes;
        bool startsAsUtf8;
    };
    const Case cases[] = {
        {"UTF-8", "01101,\"\xE5\x8C\x97\xE6\xB5\xB7\xE9\x81\x93\"\r\n", true},
        {"UTF-8 cut off inside its last character", "a,\xE5\x8C\x97\xE6\xB5", true},
        {"ASCII only", "01101,\"0600000\"\r\n", false},
        {"nothing", "", false},
        // 北海道 and ﾎｯｶｲﾄﾞｳ in code page 932.
        {"code page 932 kanji", "01101,\"\x96\x6B\x8A\x43\x93\xB9\"", false},
        {"code page 932 half-width kana", "\"\xCE\xAF\xB6\xB2\xC4\xDE\xB3\"", false},
        {"an overlong form", "a\xC0\xAF", false},
        {"a surrogate", "a\xED\xA0\x80", false},
        {"UTF-8, then a byte that is none", "\xE5\x8C\x97\xFF", false},
    };
    for (const Case& c : cases) {
        Utf8Check check;
        check.Add(c.bytes);
        EXPECT_EQ(check.StartsAsUtf8(), c.startsAsUtf8) << c.what;
    }
}

}  // namespace
}  // namespace text
