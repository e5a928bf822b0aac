/*
 * Tests the candidates and corrections of result rows, from the formatting of a single code up to
 * whole exports. The fixture writes a small reference file into a temporary folder and runs a real
 * CheckProgram over it, so the searches go through the engine and its index. The export tests
 * compare the complete text written, then check that preparing rows ahead gives the same result as
 * searching on demand.
 */
#include "run/code_suggestions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "check/check_program.h"
#include "diagnosis/verdict.h"
#include "input/comma_text.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "tests/support/export_captions.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/result_rows_of.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using text::ToAnsi;

TEST(DashedPostalCode, PutsTheHyphenIntoSevenDigitsOnly) {
    EXPECT_EQ(DashedPostalCode("1000001"), "100-0001");
    EXPECT_EQ(DashedPostalCode("0600042"), "060-0042");
    // One digit short, one too many, empty, and seven characters with a letter among them: each
    // comes back unchanged.
    for (const char* other : {"123456", "12345678", "", "10000a1"}) {
        EXPECT_EQ(DashedPostalCode(other), other);
    }
}

TEST(CandidatesCell, JoinsCodeAndAddressOfEachCandidate) {
    EXPECT_EQ(CandidatesCell({}), "");
    EXPECT_EQ(
        CandidatesCell({{"0600001", ToAnsi(u"北海道札幌市中央区北一条西（１～１９丁目）")},
                        {"0640821", ToAnsi(u"北海道札幌市中央区北一条西（２０～２８丁目）")}}),
        ToAnsi(u"060-0001 北海道札幌市中央区北一条西（１～１９丁目）／"
               u"064-0821 北海道札幌市中央区北一条西（２０～２８丁目）"));
}

// A result row of the run: seven input cells, the reference address, the verdict.
std::vector<std::string> ResultRow(std::u16string_view address, std::u16string_view address2,
                                   Verdict verdict) {
    // Makes nine cells: name, empty second name, code, four address cells of which the last two
    // are empty, "？" for the reference address, and the verdict. The quotes keep the address in
    // one cell.
    return SplitCommaText(ToAnsi(u"名前,,100-0002,\"" + std::u16string(address) + u"\"," +
                                 std::u16string(address2) + u",,,？,") +
                          VerdictText(verdict));
}

class ResultRowSuggestion : public ::testing::Test {
  protected:
    void SetUp() override {
        // The two rows differ only in code and town, so the town has to decide which code is
        // suggested.
        test_support::WriteReferenceFile(folder.Path(),
                                         {{u"1000001", u"東京都", u"千代田区", u"千代田"},
                                          {u"1000005", u"東京都", u"千代田区", u"丸の内"}});
        program =
            std::make_unique<CheckProgram>(CheckProgram::Options{.programFolder = folder.Path()});
    }

    // Declared before the program, so that it is destroyed after it and the folder outlives its
    // user.
    test_support::TempFolder folder;
    std::unique_ptr<CheckProgram> program;
};

TEST_F(ResultRowSuggestion, TakesTheAddressCellsOfAProblemRow) {
    // The town follows a space and the house number has a cell of its own; the candidate still
    // shows the reference address, without the space.
    const std::vector<std::string> row =
        ResultRow(u"東京都千代田区 丸の内", u"1-9-1", Verdict::ConversionError);
    EXPECT_EQ(ResultRowAddressParts(row),
              (std::array<std::string, 4>{ToAnsi(u"東京都千代田区 丸の内"), "1-9-1", "", ""}));
    EXPECT_EQ(ResultRowCandidates(*program, row),
              (std::vector<PostalCodeCandidate>{{"1000005", ToAnsi(u"東京都千代田区丸の内")}}));
    // Here the house number follows the town in the same cell, and the other problem verdict is
    // used.
    EXPECT_EQ(ResultRowCandidates(*program,
                                  ResultRow(u"東京都千代田区千代田1-1", u"", Verdict::Mismatch)),
              (std::vector<PostalCodeCandidate>{{"1000001", ToAnsi(u"東京都千代田区千代田")}}));
}

// The name cells, the first two, name a business whose code may be the
// record's.
TEST_F(ResultRowSuggestion, TakesTheNameCellsForABusiness) {
    test_support::WriteBusinessFile(
        folder.Path(), {{u"1008798", u"日本郵便株式会社", u"東京都", u"千代田区", u"大手町", u""}});
    // A program of its own, started once the business file is in the folder; the fixture's was
    // built before that.
    CheckProgram withBusinesses({.programFolder = folder.Path()});
    const std::u16string rest = u",100-0002,東京都千代田区大手町,,,,？,住所変換エラー！";
    const PostalCodeCandidate business = {"1008798",
                                          ToAnsi(u"東京都千代田区大手町【日本郵便株式会社】")};
    // The business stands first in the name cell, then in the second name cell after a person's
    // name; either must find it.
    for (const std::u16string names : {u"日本郵便株式会社,", u"田中,日本郵便株式会社"}) {
        EXPECT_EQ(ResultRowCandidates(withBusinesses, SplitCommaText(ToAnsi(names + rest))),
                  std::vector<PostalCodeCandidate>{business});
    }
    // The same address without the business name finds nothing, since the reference file has no
    // row for 大手町. The candidate above therefore came from the name.
    EXPECT_TRUE(
        ResultRowCandidates(withBusinesses, SplitCommaText(ToAnsi(u"田中," + rest))).empty());
}

// The other verdicts get no candidates, and do not even build the index: with
// the work folder gone a suggestion would fail.
TEST_F(ResultRowSuggestion, LeavesTheOtherVerdictsAlone) {
    std::filesystem::remove_all(folder / "work");
    for (const Verdict verdict : {Verdict::Ok, Verdict::OkExceptPart}) {
        EXPECT_TRUE(ResultRowCandidates(*program, ResultRow(u"東京都千代田区丸の内", u"", verdict))
                        .empty());
    }
    // Nine empty cells hold no verdict, which counts as no problem row.
    EXPECT_TRUE(ResultRowCandidates(*program, SplitCommaText(",,,,,,,,")).empty());
    // Shows that a search does throw with the folder gone, so the empty results above mean that no
    // search was run.
    EXPECT_THROW(
        ResultRowCandidates(*program, ResultRow(u"東京都千代田区丸の内", u"", Verdict::Mismatch)),
        platform::Exception);
}

TEST_F(ResultRowSuggestion, TheColumnFollowsTheNineInTheExportDialect) {
    const ResultRows rows = test_support::ResultRowsOf(
        {ToAnsi(u"a,,1000002,東京都千代田区丸の内,,,,？,") + VerdictText(Verdict::ConversionError),
         ToAnsi(u"b,,1000001,東京都千代田区千代田,,,,東京都千代田区千代田,") +
             VerdictText(Verdict::Ok)});
    // Declared before the column, whose function keeps a pointer to it. Take is never called here,
    // so the column searches for each problem row itself.
    ExportSuggestions suggestions(*program, false);
    const ExtraColumn column = suggestions.CandidatesColumn();
    std::string text;
    WriteExport(
        rows, ExportChoice::All, [&](std::string_view piece) { text += piece; }, &column);
    // The row judged ＯＫ！ still ends in a comma and an empty cell, so that it has as many columns
    // as the others.
    EXPECT_EQ(text, ToAnsi(std::u16string(test_support::kExportCaptions) +
                           u",郵便番号の候補\r\n"
                           u"a,,1000002,東京都千代田区丸の内,,,,？,住所変換エラー！,"
                           u"100-0005 東京都千代田区丸の内\r\n"
                           u"b,,1000001,東京都千代田区千代田,,,,東京都千代田区千代田,ＯＫ！,\r\n"));
}

// With the corrections, a problem row is ranked once for its cell and its
// correction, ahead of the export or when the export asks. Either way the
// cells are those of the column alone, and each correction that of its row
// alone, whether the row's cell was written or not.
TEST_F(ResultRowSuggestion, AnExportsCorrectionsAreThoseOfItsRows) {
    // One row for each outcome: a has a wrong code for a known address, b is no problem, c already
    // carries the code its address leads to, and d has an address that matches nothing.
    const std::vector<std::pair<std::string, Verdict>> rows = {
        {ToAnsi(u"a,,100-0002,東京都千代田区丸の内1,,,,？,"), Verdict::ConversionError},
        {ToAnsi(u"b,,1000001,東京都千代田区千代田,,,,東京都千代田区千代田,"), Verdict::Ok},
        {ToAnsi(u"c,,1000001,東京都千代田区千代田1,,,,東京都千代田区千代田,"), Verdict::Mismatch},
        {ToAnsi(u"d,,1000009,どこか,,,,？,"), Verdict::ConversionError},
    };
    using Kind = RowCorrection::Kind;
    // In the order of the rows; the empty braces are the default, NotAProblem.
    const std::vector<RowCorrection> expected = {
        {Kind::Sure, "1000005"}, {}, {Kind::CodeIsRight}, {Kind::NoCandidate}};
    const auto exported = [&](ExportChoice choice, bool corrections, bool ahead) {
        ExportSuggestions suggestions(*program, corrections);
        const ExtraColumn column = suggestions.CandidatesColumn();
        std::string text;
        ExportWriter writer(
            choice, [&](std::string_view piece) { text += piece; }, &column);
        std::vector<RowCorrection> found;
        for (const auto& [cells, verdict] : rows) {
            const std::string row = cells + VerdictText(verdict);
            if (ahead) {
                // Take runs before every row, with an empty string for those that need no search,
                // so that no findings remain from the row before.
                suggestions.Take(ExportSuggestions::Suggests(verdict) ? suggestions.Prepare(row)
                                                                      : std::string());
            }
            writer.Add(row);
            if (corrections) {
                // Asked straight after Add, while LastFields still gives this row.
                found.push_back(suggestions.Correction(writer.LastFields()));
            }
        }
        writer.Finish();
        return std::make_pair(text, found);
    };
    // Mismatch leaves some rows out of the text, and their corrections must be found without the
    // column having run.
    for (const ExportChoice choice : {ExportChoice::All, ExportChoice::Mismatch}) {
        // The column alone, searched on demand, is the text that the other ways of exporting must
        // reproduce.
        const std::string alone = exported(choice, false, false).first;
        for (const bool ahead : {false, true}) {
            const auto [text, corrections] = exported(choice, true, ahead);
            EXPECT_EQ(text, alone) << ahead;
            EXPECT_TRUE(corrections == expected) << static_cast<int>(choice) << ahead;
            EXPECT_EQ(exported(choice, false, ahead).first, alone) << ahead;
        }
    }
}

}  // namespace
}  // namespace velkoria
