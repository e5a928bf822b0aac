/*
 * Builds address books in a temporary folder, puts codes into chosen records through
 * CorrectedBook, and checks the copy against expected bytes or against the lines AddressBookReader
 * reads from it. CopyOf takes one copy from the constructor through Correct, in the order of the
 * fixes, to Finish; ReaderLines gives the reader's view, so that record numbers are checked by a
 * second route. One table of encodings serves both the small book and the big one.
 */
#include "input/corrected_book.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "input/address_book_reader.h"
#include "input/comma_text.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/text_encoding.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

using Outcome = CorrectedBook::Outcome;
using text::TextEncoding;

struct CodeFix {
    std::uint64_t record;
    std::string code;
};

// Appends one outcome per fix, in the order of `fixes`, when `outcomes` is given. The fixes must
// rise by record, since Correct throws when a record comes a second time.
std::string CopyOf(const std::string& path, std::int32_t column, const std::vector<CodeFix>& fixes,
                   std::vector<Outcome>* outcomes = nullptr) {
    std::string copy;
    CorrectedBook book(path, column, [&](std::string_view piece) { copy += piece; });
    for (const CodeFix& fix : fixes) {
        const Outcome outcome = book.Correct(fix.record, fix.code);
        if (outcomes) {
            outcomes->push_back(outcome);
        }
    }
    // The text after the last fixed record is sure to be in the copy only after this.
    book.Finish();
    return copy;
}

std::vector<std::string> ReaderLines(const std::string& path) {
    AddressBookReader reader;
    std::vector<std::string> lines;
    if (reader.Open(path)) {
        while (const std::optional<std::string_view> line = reader.NextLine()) {
            lines.emplace_back(*line);
        }
    }
    return lines;
}

struct Encoding {
    const char* name;
    std::string (*encode)(std::u16string_view);
};

// GoogleTest finds this overload through the type's namespace and prints the name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.name; }

const Encoding kEncodings[] = {
    {"code page 932", [](std::u16string_view t) { return text::ToAnsi(t); }},
    {"UTF-8 with a mark",
     [](std::u16string_view t) { return text::EncodeText(t, TextEncoding::Utf8); }},
    {"UTF-8 without a mark", [](std::u16string_view t) { return text::Utf16ToUtf8(t); }},
    {"UTF-16 LE", [](std::u16string_view t) { return text::EncodeText(t, TextEncoding::Utf16LE); }},
    {"UTF-16 BE", [](std::u16string_view t) { return text::EncodeText(t, TextEncoding::Utf16BE); }},
};

// The record styles of a book and its line breaks of every kind, the postal
// code in column 2. Record 4 is left alone.
constexpr char16_t kBook[] =
    u"氏名,郵便番号,住所\r\n"
    u"山田 太郎,100-0001,東京都千代田区\r\n"
    u"鈴木,1000001,東京都\r\n"
    u"佐藤,１００－０００１,大阪府\r\n"
    u"田中,１０００００１,大阪府\n"
    u"高橋,〒530-0001,\"大阪府大阪市北区, 梅田\"\r\n"
    u"伊藤,,北海道\r\n"
    u"渡辺,\"100-0001\",愛知県\r"
    u"\"中村 \"\"ナカ\"\"\",〒１００ー０００１,\"京都府\r\n京都市\"\r\n"
    u"\r\n"
    u"小林,\"\",福岡県\r\n"
    u"加藤,\" 100-0001 \",\"沖縄県\"\r\n"
    u"松本,\"100-\r\n0001\",長野県\r\n"
    u"木村, 100-0001 ,沖縄県";

// Record 11 loses the line break inside its quotes, because the whole field is replaced; its style
// is read with the break taken out, as 100-0001, so the code gets a hyphen. The empty fields of
// records 6 and 9 have no style to follow and take the plain form 987-6543.
constexpr char16_t kCorrected[] =
    u"氏名,郵便番号,住所\r\n"
    u"山田 太郎,987-6543,東京都千代田区\r\n"
    u"鈴木,9876543,東京都\r\n"
    u"佐藤,９８７－６５４３,大阪府\r\n"
    u"田中,１０００００１,大阪府\n"
    u"高橋,〒987-6543,\"大阪府大阪市北区, 梅田\"\r\n"
    u"伊藤,987-6543,北海道\r\n"
    u"渡辺,\"987-6543\",愛知県\r"
    u"\"中村 \"\"ナカ\"\"\",〒９８７ー６５４３,\"京都府\r\n京都市\"\r\n"
    u"\r\n"
    u"小林,\"987-6543\",福岡県\r\n"
    u"加藤,\" 987-6543 \",\"沖縄県\"\r\n"
    u"松本,\"987-6543\",長野県\r\n"
    u"木村, 987-6543 ,沖縄県";

const std::vector<CodeFix> kFixes = {{1, "9876543"},  {2, "9876543"}, {3, "9876543"},
                                     {5, "9876543"},  {6, "9876543"}, {7, "9876543"},
                                     {8, "9876543"},  {9, "9876543"}, {10, "9876543"},
                                     {11, "9876543"}, {12, "9876543"}};

class CorrectedBookInEachEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(CorrectedBookInEachEncoding, DiffersFromTheBookOnlyInTheFixedCodes) {
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    test_support::WriteBytes(path, GetParam().encode(kBook));
    std::vector<Outcome> outcomes;
    const std::string copy = CopyOf(path, 2, kFixes, &outcomes);
    EXPECT_EQ(copy, GetParam().encode(kCorrected));
    EXPECT_EQ(outcomes, std::vector<Outcome>(kFixes.size(), Outcome::CodeWritten));

    // The records the copy changed are the reader's lines of the same index.
    const std::string copyPath = folder / "copy.csv";
    test_support::WriteBytes(copyPath, copy);
    const std::vector<std::string> before = ReaderLines(path);
    const std::vector<std::string> after = ReaderLines(copyPath);
    ASSERT_EQ(after.size(), before.size());
    // The column names and twelve records: the empty line gives none, and the quoted breaks in
    // records 8 and 11 split nothing. The count also fails for a book that did not open, whose
    // list is empty.
    ASSERT_EQ(before.size(), 13u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::vector<std::string> fieldsBefore = SplitCommaText(before[i]);
        const std::vector<std::string> fieldsAfter = SplitCommaText(after[i]);
        const bool fixed = i != 0 && i != 4;
        EXPECT_EQ(fieldsAfter.at(1) != fieldsBefore.at(1), fixed) << i;
        // With the new code put among the old fields, one comparison covers the other fields and
        // their number.
        fieldsBefore[1] = fieldsAfter[1];
        EXPECT_EQ(fieldsAfter, fieldsBefore) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CorrectedBookInEachEncoding, ::testing::ValuesIn(kEncodings),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Names of parameterised tests may not hold spaces or hyphens, so
                             // "UTF-8 with a mark" becomes UTF8withamark; the results must stay
                             // distinct.
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

TEST(CorrectedBook, KeepsARecordThatCannotTakeTheCodeAndTellsOfMissingRecords) {
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    // Record 1 lacks the column; record 2's field is bare text with a
    // quote, for which the reader reads on into the next line, and which
    // the code would take away.
    const std::string book = "a,100-0001\r\nb\r\nc,1\"00,x\r\nd\",9\r\n";
    test_support::WriteBytes(path, book);
    std::vector<Outcome> outcomes;
    // The quote opened in 1"00 closes only at d", so the last two lines together are record 2 and
    // the book ends before a record 3. With two records kept and one missing, the copy equals the
    // book.
    EXPECT_EQ(CopyOf(path, 2, {{1, "1234567"}, {2, "1234567"}, {3, "1234567"}}, &outcomes), book);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::RecordKept, Outcome::RecordKept,
                                              Outcome::NoSuchRecord}));
}

TEST(CorrectedBook, CopiesADanglingByteOfUtf16AsItIs) {
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    // A UTF-16 unit takes two bytes, so the lone x at the end makes no unit and can only be
    // carried over as a byte.
    test_support::WriteBytes(path,
                             text::EncodeText(u"a,1\r\nb,2\r\n", TextEncoding::Utf16LE) + "x");
    EXPECT_EQ(CopyOf(path, 2, {{1, "1234567"}}),
              text::EncodeText(u"a,1\r\nb,1234567\r\n", TextEncoding::Utf16LE) + "x");
}

TEST(CorrectedBook, TakesRecordsInTheBooksOrderAndCodesOfSevenDigits) {
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    test_support::WriteBytes(path, "a,1\r\nb,2\r\n");
    CorrectedBook book(path, 2, [](std::string_view) {});
    // Both codes are refused for their form: six digits, and eight characters with a hyphen, which
    // is the field's style to give and not the caller's. The book stays usable, as the next call
    // shows.
    EXPECT_THROW(book.Correct(0, "123456"), std::invalid_argument);
    EXPECT_THROW(book.Correct(0, "123-4567"), std::invalid_argument);
    EXPECT_EQ(book.Correct(1, "1234567"), Outcome::CodeWritten);
    EXPECT_THROW(book.Correct(1, "1234567"), std::logic_error);
}

// A book of a few megabytes: records, CR LF pairs and quoted breaks that
// straddle the blocks come out in their place, in each encoding. Two records
// of three are corrected, so that one straddles each block's end.
TEST(CorrectedBook, CorrectsABigBookRecordByRecord) {
    std::u16string text = u"名前,〒,住所\r\n";
    // The size counts UTF-16 units, so the book takes over 2,200,000 bytes in UTF-16.
    for (int i = 0; text.size() < 1100000; ++i) {
        // The run of 0 to 36 letters varies the record lengths, so that block ends fall at
        // different places within a record. Even rounds have a bare code with a hyphen and a
        // quoted break in the address, odd ones a quoted code without a hyphen; the line ends go
        // round in threes, "\n\n" leaving an empty line. The whole pattern repeats after 222
        // rounds.
        text += u"\"見本\r\n" + std::u16string(static_cast<std::size_t>(i % 37), u'あ') +
                (i % 2 == 0 ? u" \",100-0001,\"東京\r\n都\"" : u"\",\"1000001\",東京都") +
                (i % 3 == 0   ? u"\r\n"
                 : i % 3 == 1 ? u"\n\n"
                              : u"\r");
    }
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    const std::string copyPath = folder / "copy.csv";
    for (const Encoding& encoding : kEncodings) {
        test_support::WriteBytes(path, encoding.encode(text));
        const std::vector<std::string> before = ReaderLines(path);
        std::vector<CodeFix> fixes;
        for (std::uint64_t record = 1; record < before.size(); ++record) {
            if (record % 3 != 0) {
                fixes.push_back({record, "7654321"});
            }
        }
        std::vector<Outcome> outcomes;
        test_support::WriteBytes(copyPath, CopyOf(path, 2, fixes, &outcomes));
        EXPECT_EQ(outcomes, std::vector<Outcome>(fixes.size(), Outcome::CodeWritten))
            << encoding.name;
        const std::vector<std::string> after = ReaderLines(copyPath);
        ASSERT_EQ(after.size(), before.size()) << encoding.name;
        for (std::size_t i = 0; i < before.size(); ++i) {
            std::vector<std::string> fields = SplitCommaText(before[i]);
            if (i != 0 && i % 3 != 0) {
                fields[1] = fields[1] == "100-0001" ? "765-4321" : "7654321";
            }
            ASSERT_EQ(SplitCommaText(after[i]), fields) << encoding.name << " " << i;
        }
    }
}

// The copy finds records and fields by the ASCII characters of a book in
// UTF-8 or UTF-16, while the reader looks at its code page 932 text: no other
// character may become a quote, a comma, a space or a control character there.
TEST(CorrectedBook, NoCharacterBeyondAsciiBecomesOneThatSplitsText) {
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::string ansi = text::ToAnsi(std::u16string(1, static_cast<char16_t>(c)));
        for (const char byte : ansi) {
            // Where char is signed, bytes from 0x80 up are negative and would fail the comparison
            // with a space.
            const auto b = static_cast<unsigned char>(byte);
            ASSERT_TRUE(b > ' ' && b != '"' && b != ',') << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
}  // namespace velkoria
