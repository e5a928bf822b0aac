#include <gtest/gtest.h>

#include "text/text_encoding.h"

#include <tuple>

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

// CR LF, a lone CR and a lone LF each count once.
size_t LineBreaks(std::string_view text) {
    size_t breaks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        breaks += text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
    }
    return breaks;
}

// Cut anywhere, the pieces give the text of the whole file: each call gives
// whole lines with whole breaks, whatever the encoding, and leaves the rest
// to be given again with the next piece.
TEST(AnsiLineDecoder, PiecesCutAnywhereGiveTheWholeFilesText) {
    const std::string files[] = {
        "\x93\x8C\r\n\x81\r\x82\xA0"
        "a\n\x88\xEA\x88",  // code page 932, broken characters too
        "\xEF\xBB\xBF\xE6\x9D\xB1\r\n\xE6\x9D\n\xF0\x9F\x98\x80\r\xE6",  // UTF-8
        std::string("\xFF\xFE\x71\x67\x0D\x00\x0A\x00\x0A\x0D\x3D\xD8\x00\xDE\x0A\x00\x71", 17),
        std::string("\xFE\xFF\x67\x71\x00\x0D\x0A\x00\x00\x0A\xD8\x3D\xDE\x00", 14),
        "\xEF\xBB",
        "",
    };
    for (const std::string& file : files) {
        const std::string whole = DecodeToAnsi(file);
        for (size_t first = 0; first <= file.size(); ++first) {
            for (size_t second = first; second <= file.size(); ++second) {
                AnsiLineDecoder decoder;
                std::string text;
                std::string pending;
                std::string converted;
                size_t breaks = 0;
                for (const auto& [from, to, last] :
                     {std::tuple{size_t{0}, first, false}, std::tuple{first, second, false},
                      std::tuple{second, file.size(), true}}) {
                    pending.append(file, from, to - from);
                    size_t used = 0;
                    const std::string_view piece = decoder.Decode(pending, last, converted, used);
                    breaks += LineBreaks(piece);
                    text += piece;
                    pending.erase(0, used);
                }
                EXPECT_EQ(text, whole)
                    << ::testing::PrintToString(file) << " " << first << " " << second;
                // Never half a CR LF in a piece, so that each can be cut into lines.
                EXPECT_EQ(breaks, LineBreaks(whole));
            }
        }
    }
}

}  // namespace
}  // namespace text
