#include "input/record_field_locator.h"

#include <gtest/gtest.h>

#include "input/comma_text.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

// The field the reader reads at `column` of a record.
std::string ReadField(std::string_view record, std::size_t column) {
    RecordLineNormaliser normaliser;
    return SplitCommaText(normaliser.Normalise(record)).at(column - 1);
}

struct FindCase {
    const char* what;
    std::string record;
    std::size_t column;
    std::string found;  // the record's text at the span
};

class FindFieldCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindFieldCases, FindsTheFieldTheReaderReads) {
    const FindCase& c = GetParam();
    RecordFieldLocator locator;
    const std::optional<TextSpan> span = locator.Find(c.record, c.column);
    ASSERT_TRUE(span) << c.what;
    EXPECT_EQ(c.record.substr(span->start, span->end - span->start), c.found) << c.what;
    EXPECT_EQ(ReadField(c.record, c.column), c.found) << c.what;
    EXPECT_TRUE(locator.OnlyFieldChanges(c.record, *span, c.column, "123-4567")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindFieldCases,
    ::testing::Values(
        FindCase{"bare", "a,100-0001,c", 2, "100-0001"},
        FindCase{"quoted", "a,\"100-0001\",c", 2, "100-0001"},
        FindCase{"empty quoted", "a,\"\",c", 2, ""}, FindCase{"empty last", "a,", 2, ""},
        FindCase{"spaces are text", text::ToAnsi(u"山田 太郎, 100-0001 ,東京都"), 2, " 100-0001 "},
        FindCase{"tabs around go", "a,\t100\t,b", 2, "100"},
        FindCase{"a comma and doubled quotes before", "\"x, \"\"y\"\"\",100,\"z\"", 2, "100"},
        FindCase{"doubled quotes after", "1,\"\"\"a\"\"\"", 1, "1"},
        // The split cuts a field after its closing quote, as the reader's does.
        FindCase{"text after a quoted string", "\"abc\"def,1", 2, "def"},
        FindCase{"a tab inside a bare field", "a\tb,1", 3, "1"}));

TEST(RecordFieldLocator, FindsNothingBeyondTheLastField) {
    RecordFieldLocator locator;
    EXPECT_FALSE(locator.Find("a,b", 3));
    EXPECT_FALSE(locator.Find("\"a,b\"", 2));
}

// Text that would read as more fields, and a record that the reader reads in
// a way of its own: a bare field that starts with a doubled quote is read as
// a quoted string running on over the commas after it, so the field found
// by position is not the reader's, and nothing may be written there.
TEST(RecordFieldLocator, RefusesWhatWouldChangeAnotherField) {
    const struct {
        std::string record;
        std::string text;
    } cases[] = {{"a,1,b", "1,2"}, {"a,1,b", "1 2\t3"}, {"\"\"x,100-0001,\"y\"", "123-4567"}};
    RecordFieldLocator locator;
    for (const auto& c : cases) {
        const std::optional<TextSpan> span = locator.Find(c.record, 2);
        ASSERT_TRUE(span) << c.record;
        EXPECT_FALSE(locator.OnlyFieldChanges(c.record, *span, 2, c.text)) << c.record;
    }
}

// Every record that a CSV writer makes of three fields, each quoted or bare
// where bare is possible, and that the reader reads as written (it makes one
// quote of a field that is only quotes): the code goes into each field alone.
TEST(RecordFieldLocator, FindsEveryFieldOfWhatACsvWriterWrites) {
    const std::vector<std::string> values = {"",  "1",  "a b",  "x,y",  "say \"hi\"", "\"",
                                             " ", "\t", "\"\"", "(c)_", "end,"};
    auto written = [](const std::string& value, bool quoted) {
        std::string field;
        if (quoted) {
            AppendQuotedField(field, value);
        } else {
            field = value;
        }
        return field;
    };
    auto mayGoBare = [](const std::string& value) {
        return value.find_first_of("\",\t") == std::string::npos && !value.starts_with(' ') &&
               !value.ends_with(' ');
    };
    RecordFieldLocator locator;
    RecordLineNormaliser normaliser;
    for (const std::string& a : values) {
        for (const std::string& b : values) {
            for (const std::string& c : values) {
                for (int quoting = 0; quoting < 8; ++quoting) {
                    const std::string fields[] = {a, b, c};
                    std::string record;
                    for (int k = 0; k < 3; ++k) {
                        const bool quoted = (quoting >> k & 1) != 0 || !mayGoBare(fields[k]);
                        record += (k > 0 ? "," : "") + written(fields[k], quoted);
                    }
                    if (SplitCommaText(normaliser.Normalise(record)) !=
                        std::vector<std::string>(std::begin(fields), std::end(fields))) {
                        continue;
                    }
                    for (std::size_t column = 1; column <= 3; ++column) {
                        const std::optional<TextSpan> span = locator.Find(record, column);
                        ASSERT_TRUE(span) << record << " " << column;
                        ASSERT_TRUE(locator.OnlyFieldChanges(record, *span, column, "1234567"))
                            << record << " " << column;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace velkoria
