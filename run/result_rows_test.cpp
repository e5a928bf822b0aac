/*
 * Checks that rows rebuilt from the book equal those that RecordLineJudge produced, and that they
 * stay readable once the caller has let go of the book. The first test sends the same lines
 * through the judge and into ResultRows side by side, with canned diagnoses in place of a real
 * one, then compares texts and verdicts. The second adds a row by hand and reads it after the
 * book's local pointer is gone.
 */
#include "run/result_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/record_line_judge.h"
#include "tests/support/result_rows_of.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using text::ToAnsi;

// A column of 0 is not chosen and leaves its cell empty.
ColumnMapping Mapping(std::int32_t name, std::int32_t name2, std::int32_t postal,
                      std::int32_t address1, std::int32_t address4) {
    ColumnMapping mapping;
    mapping.nameColumn = name;
    mapping.name2Column = name2;
    mapping.postalCodeColumn = postal;
    mapping.address1Column = address1;
    mapping.address4Column = address4;
    return mapping;
}

// The rows made again from the book are the rows the judge built, byte for
// byte, whatever the mapping leaves out, quotes or reads past.
TEST(ResultRows, GiveBackTheRowsTheJudgeBuilt) {
    // The third line has seven fields, more than any mapping below reaches, besides a doubled
    // quote, a comma and a tab inside quotes.
    const std::vector<std::string> lines = {
        ToAnsi(u"氏名,〒,住所,ビル,メモ"),
        ToAnsi(u"\"見本 氏名\",100-0001,東京都千代田区千代田1-1,,x"),
        ToAnsi(u"\"a\"\"b\",〒１００－０００１,\"丸の内,一丁目\",\"x\ty\",y,z,w"),
        ToAnsi(u"c, 1000001 ,\" 東京都 \",ビル,"),
        ToAnsi(u"d,9999999,どこか,,"),
    };
    // The first and third are equal, so their rows have the same last two cells; the second
    // differs from them by its verdict alone.
    const Diagnosis diagnoses[] = {
        {.verdict = Verdict::Ok, .referenceAddress = ToAnsi(u"東京都千代田区千代田")},
        {.verdict = Verdict::Mismatch, .referenceAddress = ToAnsi(u"東京都千代田区千代田")},
        {.verdict = Verdict::Ok, .referenceAddress = ToAnsi(u"東京都千代田区千代田")},
        {.verdict = Verdict::ConversionError},
    };
    struct Case {
        ColumnMapping mapping;
        bool header;
    };
    for (const Case& c : {Case{Mapping(1, 0, 2, 3, 4), true}, Case{Mapping(0, 5, 2, 4, 0), true},
                          Case{Mapping(3, 1, 2, 0, 0), false}}) {
        const auto book = test_support::LineListOf(lines);
        std::size_t next = 0;
        // The lambda holds `next` by reference and the loop raises it after the line is judged, so
        // row n gets diagnosis n % 4. Without a header there are five rows, and the fifth gets the
        // first diagnosis again.
        RecordLineJudge judge(c.mapping, [&](const AddressRecord&) { return diagnoses[next % 4]; });
        ResultRows rows(book, c.mapping, c.header);
        std::vector<std::string> judged;
        for (std::size_t line = c.header ? 1 : 0; line < lines.size(); ++line, ++next) {
            ASSERT_EQ(judge.Judge(lines[line]), LineOutcome::Judged) << line;
            judged.push_back(judge.Row());
            // Must come before the next Judge call: DiagnosisCells is a view into the row buffer
            // that the judge reuses.
            rows.Add(judge.RowVerdict(), judge.DiagnosisCells());
        }

        ASSERT_EQ(rows.size(), judged.size());
        EXPECT_EQ(test_support::RowTextsOf(rows), judged);
        for (std::size_t row = 0; row < judged.size(); ++row) {
            // Row uses fresh buffers for a single row, while ForEach reuses its own, so both ways
            // are compared.
            EXPECT_EQ(rows.Row(row), judged[row]) << row;
            EXPECT_EQ(rows.VerdictOf(row), diagnoses[row % 4].verdict) << row;
        }
    }
}

// The rows outlive the main window's hold on the book: a book opened after
// the run leaves the results shown as they were.
TEST(ResultRows, KeepTheBookTheyWereJudgedFrom) {
    ColumnMapping mapping = Mapping(1, 0, 2, 0, 0);
    ResultRows rows;
    {
        // The inner block ends this pointer's life before the row is read; the copy held by `rows`
        // then keeps the lines alive.
        auto book = test_support::LineListOf({"a,1000001"});
        rows = ResultRows(book, mapping, false);
        rows.Add(Verdict::Ok, ",OK");
    }
    // Seven mapped cells, each with its comma, make "a,,1000001,,,,,", and the stored ",OK" adds
    // an empty reference address and the verdict.
    EXPECT_EQ(rows.Row(0), "a,,1000001,,,,,,OK");
}

}  // namespace
}  // namespace velkoria
