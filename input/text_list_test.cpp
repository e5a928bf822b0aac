/*
 * Checks through real files in a temporary folder that LoadLines and SaveLines agree on line
 * breaks, encoding and failures. Expected contents are spelled as bytes, so that a wrong encoding
 * or a stray byte-order mark shows.
 */
#include <gtest/gtest.h>

#include "input/text_list.h"
#include "platform/exceptions.h"
#include "tests/support/temp_folder.h"

namespace velkoria {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;
using text::TextEncoding;

std::vector<std::u16string> LinesOf(const std::string& bytes) {
    TempFolder folder;
    WriteBytes(folder / "f.txt", bytes);
    TextList list;
    LoadLines(list, folder / "f.txt");
    return list.lines;
}

TEST(LoadLines, LineBreaksOfEveryKind) {
    using Lines = std::vector<std::u16string>;
    EXPECT_EQ(LinesOf("a\r\nb"), (Lines{u"a", u"b"}));
    // A final break ends the last line and starts no further one.
    EXPECT_EQ(LinesOf("a\r\nb\r\n"), (Lines{u"a", u"b"}));
    EXPECT_EQ(LinesOf("a\rb\nc"), (Lines{u"a", u"b", u"c"}));
    EXPECT_EQ(LinesOf("\r\n\r\n"), (Lines{u"", u""}));
    // LF CR is two breaks; only CR followed by LF counts as one.
    EXPECT_EQ(LinesOf("\n\r"), (Lines{u"", u""}));
    // An empty file has no lines, not one empty line.
    EXPECT_EQ(LinesOf(""), Lines{});
}

TEST(LoadLines, RemembersTheEncodingAndSaveLinesKeepsIt) {
    TempFolder folder;
    // The byte-order mark EF BB BF, then 東 in UTF-8 as three bytes.
    WriteBytes(folder / "in.txt", "\xEF\xBB\xBF\xE6\x9D\xB1\n");
    TextList list;
    LoadLines(list, folder / "in.txt");
    EXPECT_EQ(list.encoding, TextEncoding::Utf8);
    EXPECT_EQ(list.lines, std::vector<std::u16string>{u"東"});

    list.lines = {u"京", u"都"};  // setting lines keeps the remembered encoding
    SaveLines(list, folder / "out.txt");
    EXPECT_EQ(ReadBytes(folder / "out.txt"), "\xEF\xBB\xBF\xE4\xBA\xAC\r\n\xE9\x83\xBD\r\n");
}

TEST(SaveLines, AListThatReadNothingWritesCodePage932WithoutMark) {
    TempFolder folder;
    TextList list;
    list.lines = {u"東京", u""};
    SaveLines(list, folder / "out.txt");
    // Two bytes for each character, then two breaks: the second belongs to the empty line.
    EXPECT_EQ(ReadBytes(folder / "out.txt"), "\x93\x8C\x8B\x9E\r\n\r\n");

    SaveLines(TextList{}, folder / "empty.txt");
    EXPECT_EQ(ReadBytes(folder / "empty.txt"), "");
}

TEST(TextListFiles, FailuresNameThePath) {
    TempFolder folder;
    TextList list;
    try {
        LoadLines(list, folder / "missing.txt");
        FAIL() << "no failure";
    } catch (const platform::EFOpenError& e) {
        EXPECT_NE(e.Message().find(u"missing.txt"), std::u16string::npos);
    }
    // Saving does not create a folder that is not there.
    EXPECT_THROW(SaveLines(list, folder / "no-such-folder/out.txt"), platform::EFCreateError);
}

}  // namespace
}  // namespace velkoria
