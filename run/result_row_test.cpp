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
    AppendDiagnosisCells(
        row, {.verdict = Verdict::Ok, .referenceAddress = ToAnsi(u"東京都千代田区丸の内")});

    std::vector<std::string> expected = cells;
    expected.push_back(ToAnsi(u"東京都千代田区丸の内"));
    expected.push_back(ToAnsi(u"ＯＫ！"));
    EXPECT_EQ(SplitCommaText(row), expected);
    EXPECT_EQ(ResultRowVerdict(SplitCommaText(row)), Verdict::Ok);
    EXPECT_EQ(ExportRow(row), ToAnsi(u"見本 氏名,,〒100-0001,\"丸の内,一丁目\",\"say \"\"hi\"\"\", "
                                     u"lead and trail ,a\tb,東京都千代田区丸の内,ＯＫ！"));
}

// The last two cells of a row as the diagnosis gives them, and the verdict
// read back from the stored row.
TEST(ResultRow, DiagnosisCellsAndTheVerdictReadBack) {
    struct Case {
        Diagnosis diagnosis;
        std::u16string cells;
    };
    const Case cases[] = {
        {{.verdict = Verdict::ConversionError}, u"？,住所変換エラー！"},
        {{.verdict = Verdict::Mismatch,
          .referenceAddress = ToAnsi(u"東京都港区／東京都港区芝公園")},
         u"東京都港区／東京都港区芝公園,住所アンマッチ！"},
        {{.verdict = Verdict::OkExceptPart,
          .referenceAddress = ToAnsi(u"東京都港区≪町域名の特定不可≫")},
         u"東京都港区≪町域名の特定不可≫,一部を除きＯＫ！"},
        {{.verdict = Verdict::Ok, .referenceAddress = ToAnsi(u"北海道札幌市")},
         u"北海道札幌市,ＯＫ！"},
        // A reference row may have no text of its own; only a code not found shows "？".
        {{.verdict = Verdict::Ok}, u",ＯＫ！"},
    };
    for (const Case& c : cases) {
        std::string row(",,,,,,,");
        AppendDiagnosisCells(row, c.diagnosis);
        EXPECT_EQ(row, ",,,,,,," + ToAnsi(c.cells));
        EXPECT_EQ(ResultRowVerdict(SplitCommaText(row)), c.diagnosis.verdict) << row;
    }
    const std::string withoutVerdict[] = {"a,b", ",,,,,,,,", ",,,,,,,," + ToAnsi(u"ＯＫ"),
                                          ",,,,,,,,x,y"};
    for (const std::string& row : withoutVerdict) {
        EXPECT_EQ(ResultRowVerdict(SplitCommaText(row)), std::nullopt) << row;
    }
}

TEST(ExportRow, WritesExactlyNineFields) {
    EXPECT_EQ(ExportRow("a,b"), "a,b,,,,,,,");
    EXPECT_EQ(ExportRow("1,2,3,4,5,6,7,8,9,10"), "1,2,3,4,5,6,7,8,9");
}

}  // namespace
}  // namespace velkoria
