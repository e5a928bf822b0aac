#include "run/diagnosis_run.h"

#include <gtest/gtest.h>

#include <new>

#include "diagnosis/diagnosis.h"
#include "diagnosis/verdict.h"
#include "run/progress_percent.h"
#include "tests/support/result_rows_of.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using test_support::LineListOf;
using test_support::RowTextsOf;
using text::FromAnsi;
using text::ToAnsi;

const Diagnosis kOk = {.verdict = Verdict::Ok, .referenceAddress = ToAnsi(u"東京都千代田区千代田")};

// Name in column 1, postal code in 2, address in 3.
ColumnMapping NamePostalAddress() {
    ColumnMapping mapping;
    mapping.nameColumn = 1;
    mapping.postalCodeColumn = 2;
    mapping.address1Column = 3;
    return mapping;
}

struct Progress {
    int percent;
    std::size_t barPosition;
    bool operator==(const Progress&) const = default;
};

std::vector<Progress> RunRecordingProgress(DiagnosisRun& run) {
    std::vector<Progress> seen;
    run.Run([&](const DiagnosisRun& r) { seen.push_back({r.Percent(), r.BarPosition()}); });
    return seen;
}

TEST(DiagnosisRun, BuildsOneRowPerRecord) {
    std::vector<AddressRecord> judged;
    ColumnMapping mapping = NamePostalAddress();
    mapping.address2Column = 4;
    const std::vector<std::string> lines = {
        ToAnsi(u"氏名,〒,住所,住所2"), ToAnsi(u"\"見本 氏名\",100-0001,東京都千代田区千代田1-1,"),
        ToAnsi(u"\"a\"\"b\",〒１００－０００１,\"丸の内,一丁目\",\"x\ty\"")};
    DiagnosisRun run(LineListOf(lines), mapping, true, [&](const AddressRecord& record) {
        judged.push_back(record);
        return kOk;
    });

    EXPECT_EQ(run.Run(nullptr), RunOutcome::Completed);

    const std::vector<std::string> expected = {
        ToAnsi(u"\"見本 氏名\",,100-0001,東京都千代田区千代田1-1,,,,東京都千代田区千代田,ＯＫ！"),
        ToAnsi(u"\"a\"\"b\",,〒１００－０００１,\"丸の内,一丁目\",\"x\ty\",,,"
               u"東京都千代田区千代田,ＯＫ！")};
    EXPECT_EQ(RowTextsOf(run.Results()), expected);
    ASSERT_EQ(judged.size(), 2u);
    EXPECT_EQ(judged[1].postalCode, ToAnsi(u"〒１００－０００１"));
    EXPECT_EQ(judged[1].addressParts,
              (std::array<std::string, 4>{ToAnsi(u"丸の内,一丁目"), "x\ty", "", ""}));
}

TEST(DiagnosisRun, ReportsProgressPerRecordCountingTheHeaderLine) {
    const std::vector<std::string> lines = {"a,1", "b,2", "c,3", "d,4"};
    ColumnMapping mapping;
    mapping.postalCodeColumn = 2;
    auto diagnose = [](const AddressRecord&) { return kOk; };

    DiagnosisRun withHeader(LineListOf(lines), mapping, true, diagnose);
    EXPECT_EQ(withHeader.Percent(), 0);
    EXPECT_EQ(RunRecordingProgress(withHeader),
              (std::vector<Progress>{{50, 1}, {75, 2}, {100, 3}}));
    EXPECT_EQ(withHeader.BarMaximum(), 4u);

    DiagnosisRun withoutHeader(LineListOf(lines), mapping, false, diagnose);
    EXPECT_EQ(RunRecordingProgress(withoutHeader),
              (std::vector<Progress>{{25, 1}, {50, 2}, {75, 3}, {100, 4}}));

    DiagnosisRun headerOnly(LineListOf({lines[0]}), mapping, true, diagnose);
    EXPECT_TRUE(RunRecordingProgress(headerOnly).empty());
    EXPECT_EQ(headerOnly.Outcome(), RunOutcome::Completed);
    EXPECT_TRUE(headerOnly.Results().empty());
    EXPECT_EQ(headerOnly.Percent(), 0);
}

TEST(ProgressPercent, DividesFirstInExtendedPrecisionAndCutsTowardZero) {
    struct Case {
        std::size_t done, lines;
        int percent;
    };
    // 53/100 and 59/100 fall just short of their whole per cent in extended
    // precision, 29/100 does not (double precision would give 28).
    for (const Case& c : {Case{2, 3, 66}, Case{1, 3, 33}, Case{3, 3, 100}, Case{53, 100, 52},
                          Case{59, 100, 58}, Case{29, 100, 29}, Case{0, 0, 0}}) {
        EXPECT_EQ(ProgressPercent(c.done, c.lines), c.percent) << c.done << "/" << c.lines;
    }
}

TEST(DiagnosisRun, CancelTakesEffectAfterTheRecordInProgress) {
    ColumnMapping mapping;
    mapping.postalCodeColumn = 1;
    int calls = 0;
    DiagnosisRun* self = nullptr;
    const std::vector<std::string> lines = {"1", "2", "3"};
    DiagnosisRun run(LineListOf(lines), mapping, false, [&](const AddressRecord&) {
        if (++calls == 2) {
            self->Cancel();  // as the cancel button does while messages are processed
        }
        return kOk;
    });
    self = &run;
    EXPECT_EQ(run.Run(nullptr), RunOutcome::Cancelled);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(run.Results().empty());
    EXPECT_EQ(run.BarPosition(), 1u);

    DiagnosisRun before(LineListOf({lines[0]}), mapping, false, [&](const AddressRecord&) {
        ADD_FAILURE() << "no record is judged after a cancel";
        return kOk;
    });
    before.Cancel();
    EXPECT_FALSE(before.Step());
    EXPECT_EQ(before.Outcome(), RunOutcome::Cancelled);
}

TEST(DiagnosisRun, StopsAtTheFirstLineWithTooFewFields) {
    int calls = 0;
    const std::vector<std::string> lines = {"name,zip,addr", "a,1,x", "b,2", "c,3,z"};
    DiagnosisRun run(LineListOf(lines), NamePostalAddress(), true, [&](const AddressRecord&) {
        ++calls;
        return kOk;
    });
    EXPECT_EQ(run.Run(nullptr), RunOutcome::FormatError);
    EXPECT_EQ(run.FailedLineNumber(), 3u);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(run.Results().empty());
    EXPECT_FALSE(run.Step());
}

TEST(DiagnosisRun, StopsWhenTheDiagnosisFails) {
    ColumnMapping mapping;
    mapping.postalCodeColumn = 1;
    int calls = 0;
    const std::vector<std::string> lines = {"1", "2", "3"};
    DiagnosisRun run(LineListOf(lines), mapping, false, [&](const AddressRecord&) {
        return ++calls == 2 ? Diagnosis::ReportedFailure() : kOk;
    });
    EXPECT_EQ(run.Run(nullptr), RunOutcome::DiagnosisFailed);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(run.Results().empty());
}

// Memory that runs out while a record is judged says nothing about the book.
TEST(DiagnosisRun, StopsWhenMemoryRunsOutAndCallsItNoFormatError) {
    int calls = 0;
    const std::vector<std::string> lines = {"a,1,x", "b,2,y", "c,3,z"};
    DiagnosisRun run(LineListOf(lines), NamePostalAddress(), false,
                     [&](const AddressRecord&) -> Diagnosis {
                         if (++calls == 2) {
                             throw std::bad_alloc();
                         }
                         return kOk;
                     });
    EXPECT_EQ(run.Run(nullptr), RunOutcome::OutOfMemory);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(run.Results().empty());
    EXPECT_FALSE(run.Step());
}

}  // namespace
}  // namespace velkoria
