#include <gtest/gtest.h>

#include "text/text_encoding.h"

namespace text {
namespace {

TEST(TextEncoding, ByteOrderMarksChooseTheEncodingAndAreDropped) {
    struct Case {
        std::string bytes;
        std::u16string text;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF\xE6\x9D\xB1", u"東", TextEncoding::Utf8},
        {"\xFF\xFE\x71\x67", u"東", TextEncoding::Utf16LE},
        {"\xFE\xFF\x67\x71", u"東", TextEncoding::Utf16BE},
        {"\x93\x8C", u"東", TextEncoding::Ansi},
        {"", u"", TextEncoding::Ansi},
        // UTF-8 without its mark is code page 932, garbled but complete.
        {"\xE6\x9D\xB1", u"譚ｱ", TextEncoding::Ansi},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.encoding, c.encoding);
    }
}

TEST(TextEncoding, EncodingWritesTheMarkOfEncodingsThatHaveOne) {
    EXPECT_EQ(EncodeText(u"東", TextEncoding::Utf8), "\xEF\xBB\xBF\xE6\x9D\xB1");
    EXPECT_EQ(EncodeText(u"東", TextEncoding::Utf16LE), std::string("\xFF\xFE\x71\x67", 4));
    EXPECT_EQ(EncodeText(u"東", TextEncoding::Utf16BE), std::string("\xFE\xFF\x67\x71", 4));
    EXPECT_EQ(EncodeText(u"東", TextEncoding::Ansi), "\x93\x8C");
    EXPECT_EQ(EncodeText(u"東", TextEncoding::None), "\x93\x8C");
}

}  // namespace
}  // namespace text
