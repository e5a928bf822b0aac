/*
 * Runs FindSureCorrections over a small reference file in a temporary folder and checks which
 * result rows get a code and how the others are counted.
 */
#include "run/sure_corrections.h"

#include <gtest/gtest.h>

#include <memory>

#include "check/check_program.h"
#include "diagnosis/verdict.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/result_rows_of.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using text::ToAnsi;

// Builds one result line of nine cells in code page 932: the code is cell 2, the address cell 3
// and the verdict cell 8.
std::string Row(std::u16string_view code, std::u16string_view address, Verdict verdict) {
    return ToAnsi(u"名前,," + std::u16string(code) + u"," + std::u16string(address) + u",,,,？,") +
           VerdictText(verdict);
}

TEST(FindSureCorrections, TakesTheSureCodeOfEachProblemRowAndCountsTheRest) {
    test_support::TempFolder folder;
    test_support::WriteReferenceFile(folder.Path(),
                                     {{u"1000001", u"東京都", u"千代田区", u"千代田"},
                                      {u"1000005", u"東京都", u"千代田区", u"丸の内"},
                                      {u"1000011", u"東京都", u"千代田区", u"内幸町"},
                                      {u"1000012", u"東京都", u"千代田区", u"日比谷公園"}});
    CheckProgram program({.programFolder = folder.Path()});
    const ResultRows rows = test_support::ResultRowsOf({
        Row(u"1000002", u"東京都千代田区丸の内1-9-1", Verdict::ConversionError),
        Row(u"1000005", u"東京都千代田区丸の内1-9-1", Verdict::Ok),
        Row(u"1000001", u"東京都千代田区千代田1-1", Verdict::Mismatch),
        Row(u"1000011", u"東京都千代田区千代田1-1", Verdict::Mismatch),
        Row(u"5300001", u"大阪府大阪市北区梅田3-1-1", Verdict::Mismatch),
        Row(u"", u"東京都千代田区内幸町1-1", Verdict::ConversionError),
    });
    const SureCorrections found = FindSureCorrections(program, rows);
    // Each pair is a row's index, from 0, and its new code. Row 3 has the code of 内幸町 but an
    // address in 千代田, so the address decides: 1000001. Row 1 is Ok and enters no count.
    EXPECT_EQ(found.codes, (std::vector<std::pair<std::size_t, std::string>>{
                               {0, "1000005"}, {3, "1000001"}, {5, "1000011"}}));
    // Row 2 is a mismatch whose address leads back to the 1000001 it already has.
    EXPECT_EQ(found.codeIsRight, 1U);
    // Row 4 lies in 大阪府, which the reference file does not cover.
    EXPECT_EQ(found.none, 1U);
    EXPECT_EQ(found.several, 0U);
}

}  // namespace
}  // namespace velkoria
