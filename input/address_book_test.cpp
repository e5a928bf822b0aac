#include "input/address_book.h"

#include <gtest/gtest.h>

#include "input/comma_text.h"
#include "tests/support/result_rows_of.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/text_encoding.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

using text::FromAnsi;
using text::ToAnsi;

struct LineCase {
    std::u16string line;
    std::u16string normalised;
    std::vector<std::u16string> fields;
};

class NormaliseRecordLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(NormaliseRecordLineCases, GivesTheFieldsTheFileMeans) {
    const LineCase& c = GetParam();
    const std::string normalised = NormaliseRecordLine(ToAnsi(c.line));
    EXPECT_EQ(FromAnsi(normalised), c.normalised);
    EXPECT_EQ(SplitCommaText(FromAnsi(normalised)), c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NormaliseRecordLineCases,
    ::testing::Values(
        LineCase{u"a,b,c", u"a,b,c", {u"a", u"b", u"c"}},
        LineCase{u"丸の内 一丁目,東京都,123",
                 u"\"丸の内 一丁目\",東京都,123",
                 {u"丸の内 一丁目", u"東京都", u"123"}},
        LineCase{u"a , b", u"\"a \",\" b\"", {u"a ", u" b"}},
        LineCase{u"a,\"x,y\",b", u"a,\"x,y\",b", {u"a", u"x,y", u"b"}},
        LineCase{u"a,\"say \"\"hi\"\"\",b", u"a,\"say \"\"hi\"\"\",b", {u"a", u"say \"hi\"", u"b"}},
        LineCase{u"a,\"x\"\"y\",b", u"a,x\"y,b", {u"a", u"x\"y", u"b"}},
        LineCase{u"\"a b\"c,d", u"\"a b\",c,d", {u"a b", u"c", u"d"}},
        LineCase{u"a,,b,", u"a,,b,", {u"a", u"", u"b", u""}},
        LineCase{u"   ", u"\"   \"", {u"   "}},
        // Empty quoted fields, as programs that quote every field write them.
        LineCase{u"\"\",\"山田\",\"\",x", u",山田,,x", {u"", u"山田", u"", u"x"}},
        LineCase{u"\"\",a b", u",\"a b\"", {u"", u"a b"}}, LineCase{u"a,\"\"", u"a,", {u"a", u""}},
        LineCase{u"\"\"", u"\"\"", {u""}},
        // Inside one quoted field the pair is a doubled quote.
        LineCase{u"\"x,\"\",y\"", u"\"x,\"\",y\"", {u"x,\",y"}},
        // A quoted field that starts with a doubled quote still comes apart.
        LineCase{u"\"\"\"abc\",x", u"\"\"abc\",x", {u"", u"abc\"", u"x"}},
        // A tab kept by its quotes stays in its field when the line is rebuilt.
        LineCase{u"a b,\"x\ty\"", u"\"a b\",\"x\ty\"", {u"a b", u"x\ty"}},
        LineCase{u"a\"\"b,\"x\ty\"", u"a\"b,\"x\ty\"", {u"a\"b", u"x\ty"}},
        // A marker that the text happens to hold comes back as what it stands for.
        LineCase{u"(c)_Tessaranvolk_2009 x", u"\"  x\"", {u"  x"}}));

TEST(NormaliseCsvText, JoinsQuotedLineBreaksAndDropsEmptyLines) {
    EXPECT_EQ(NormaliseCsvText("\r\nname,zip\r\n\r\n\"a\r\nb\",1\r\nc d\r\n"),
              "name,zip\r\n\"ab\",1\r\n\"c d\"\r\n");
}

struct FileCase {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> recordLines;
};

class LoadAddressBookCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(LoadAddressBookCases, ReadsTheRecordLines) {
    const FileCase& c = GetParam();
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    test_support::WriteBytes(path, c.bytes);
    AddressBook book;
    ASSERT_TRUE(LoadAddressBook(path, book)) << c.what;
    std::vector<std::string> recordLines;
    for (const std::u16string& line : c.recordLines) {
        recordLines.push_back(ToAnsi(line));
    }
    EXPECT_EQ(test_support::LinesOf(*book.RecordLines), recordLines) << c.what;
    EXPECT_EQ(book.FirstRecordFields, SplitCommaText(c.recordLines.front())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadAddressBookCases,
    ::testing::Values(
        FileCase{"quoted breaks of every kind vanish",
                 "\"a\r\nb\",1\r\n\"c\rd\",2\n\"e\nf\",3",
                 {u"\"ab\",1", u"\"cd\",2", u"\"ef\",3"}},
        FileCase{"an odd quote joins the following lines",
                 "a,\"b\r\nc,d\r\ne\"\r\nf\r\n",
                 {u"a,\"bc,de\"", u"f"}},
        FileCase{"empty lines go, LF CR is two breaks", "\r\n\r\na\n\rb\r\n\r\n", {u"a", u"b"}},
        FileCase{"Shift-JIS",
                 ToAnsi(u"氏名,〒\r\n山田 太郎,100-0001\r\n"),
                 {u"氏名,〒", u"\"山田 太郎\",100-0001"}},
        FileCase{"UTF-8 with its mark",
                 "\xEF\xBB\xBF"
                 "\xE6\x9D\xB1\xE4\xBA\xAC,1\r\n",
                 {u"東京,1"}},
        FileCase{"UTF-8 without a mark", "\xE6\x9D\xB1\xE4\xBA\xAC,1\r\n", {u"東京,1"}},
        // The second line's bytes are also 東京 in UTF-8; the first line's are not UTF-8.
        FileCase{"code page 932, one line of it UTF-8",
                 ToAnsi(u"氏名,〒\r\n譚ｱ莠ｬ,1\r\n"),
                 {u"氏名,〒", u"譚ｱ莠ｬ,1"}},
        FileCase{"UTF-16 LE with its mark",
                 std::string("\xFF\xFE\x71\x67\x2C\x00\x31\x00", 8),
                 {u"東,1"}},
        FileCase{"a character outside code page 932",
                 "\xEF\xBB\xBF"
                 "a\xF0\x9F\x98\x80,1",
                 {u"a?,1"}}));

// A book of a few megabytes is read a block at a time; lines, CR LF pairs and
// quoted breaks that straddle the blocks must come out as from the whole
// text, in each encoding.
TEST(LoadAddressBook, ReadsABigBookAsTheWholeText) {
    std::u16string text;
    for (int i = 0; text.size() < 1100000; ++i) {
        text += u"見本 " + std::u16string(static_cast<size_t>(i % 37), u'あ') +
                u",1000001,\"東京\r\n都\"" +
                (i % 3 == 0   ? u"\r\n"
                 : i % 3 == 1 ? u"\n"
                              : u"\r");
    }
    std::string expectedText = NormaliseCsvText(ToAnsi(text));
    std::vector<std::string> expected;
    for (size_t start = 0, end; (end = expectedText.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        expected.push_back(expectedText.substr(start, end - start));
    }
    test_support::TempFolder folder;
    for (const std::string& bytes :
         {ToAnsi(text), "\xEF\xBB\xBF" + text::Utf16ToUtf8(text), text::Utf16ToUtf8(text),
          text::EncodeText(text, text::TextEncoding::Utf16LE)}) {
        test_support::WriteBytes(folder / "big.csv", bytes);
        AddressBook book;
        ASSERT_TRUE(LoadAddressBook(folder / "big.csv", book));
        EXPECT_EQ(test_support::LinesOf(*book.RecordLines), expected);
    }
}

// A book without a mark is UTF-8 only when all of it is: one line of code
// page 932 beyond the first block makes the whole book code page 932.
TEST(LoadAddressBook, AUtf8BookWithOneLineInCodePage932IsCodePage932Throughout) {
    const std::string utf8 = text::Utf16ToUtf8(u"東京都,1000001");
    std::string bytes;
    while (bytes.size() < 1100000) {
        bytes += utf8 + "\r\n";
    }
    bytes += ToAnsi(u"大阪府,5300001\r\n");
    test_support::TempFolder folder;
    test_support::WriteBytes(folder / "mixed.csv", bytes);
    AddressBook book;
    ASSERT_TRUE(LoadAddressBook(folder / "mixed.csv", book));
    EXPECT_EQ(book.RecordLines->front(), utf8);
    EXPECT_EQ(test_support::LinesOf(*book.RecordLines).back(), ToAnsi(u"大阪府,5300001"));
}

TEST(LoadAddressBook, LeavesTheBookAloneWhenThereIsNothingToRead) {
    test_support::TempFolder folder;
    test_support::WriteBytes(folder / "empty.csv", "");
    test_support::WriteBytes(folder / "breaks.csv", "\r\n\n\r\r\n");
    test_support::WriteBytes(folder / "sub.csv/x", "a");
    AddressBook book{test_support::LineListOf({"old"}), {u"old"}};
    for (const char* name : {"empty.csv", "breaks.csv", "missing.csv", "sub.csv"}) {
        EXPECT_FALSE(LoadAddressBook(folder / name, book)) << name;
        EXPECT_EQ(test_support::LinesOf(*book.RecordLines), std::vector<std::string>{"old"})
            << name;
        EXPECT_EQ(book.FirstRecordFields, std::vector<std::u16string>{u"old"}) << name;
    }
    EXPECT_FALSE(ProbeCsvFile(folder / "empty.csv"));
    EXPECT_TRUE(ProbeCsvFile(folder / "breaks.csv"));
}

}  // namespace
}  // namespace velkoria
