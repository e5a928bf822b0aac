#include "run/result_row.h"

#include <gtest/gtest.h>

#include "input/comma_text.h"
#include "run/export_text.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using text::ToAnsi;

TEST(PrepareCell, QuotesOnlyWhatTheSplitWouldCut) {
    struct Case {
        std::string cell, prepared;
    };
    for (const Case& c :
         {Case{ToAnsi(u"東京都"), ToAnsi(u"東京都")},
          Case{ToAnsi(u"丸の内 一丁目"), ToAnsi(u"\"丸の内 一丁目\"")}, Case{"x\"y", "\"x\"\"y\""},
          Case{"1,2", "\"1,2\""}, Case{"", ""}, Case{"a\tb", "\"a\tb\""},
          // The ideographic space is no blank to the split.
          Case{ToAnsi(u"山田　太郎"), ToAnsi(u"山田　太郎")}}) {
        EXPECT_EQ(PrepareCell(c.cell), c.prepared) << c.cell;
    }
}

// Every kind of cell comes back whole from the row, and the export writes it
// in its own dialect.
TEST(ResultRow, CellsSurviveTheRowAndTheExport) {
    const std::vector<std::string> cells = {
        ToAnsi(u"見本 氏名"), "",    ToAnsi(u"〒100-0001"), ToAnsi(u"丸の内,一丁目"), "say \"hi\"",
        " lead and trail ",   "a\tb"};
    std::string row;
    for (const std::string& cell : cells) {
        row += PrepareCell(cell) + ",";
    }
    row += ToAnsi(u"東京都千代田区丸の内,ＯＫ！");

    std::vector<std::string> expected = cells;
    expected.push_back(ToAnsi(u"東京都千代田区丸の内"));
    expected.push_back(ToAnsi(u"ＯＫ！"));
    EXPECT_EQ(SplitCommaText(row), expected);
    std::vector<std::string_view> fields;
    std::string unquoted;
    EXPECT_EQ(ResultRowVerdict(row, fields, unquoted), ToAnsi(u"ＯＫ！"));
    EXPECT_EQ(ExportRow(row), ToAnsi(u"見本 氏名,,〒100-0001,\"丸の内,一丁目\",\"say \"\"hi\"\"\", "
                                     u"lead and trail ,a\tb,東京都千代田区丸の内,ＯＫ！"));
}

TEST(ExportRow, WritesExactlyNineFields) {
    EXPECT_EQ(ExportRow("a,b"), "a,b,,,,,,,");
    EXPECT_EQ(ExportRow("1,2,3,4,5,6,7,8,9,10"), "1,2,3,4,5,6,7,8,9");
}

}  // namespace
}  // namespace velkoria
