#include "run/diagnosis_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "diagnosis/diagnosis.h"
#include "diagnosis/verdict.h"
#include "platform/application.h"
#include "platform/hooks.h"
#include "platform/message_box.h"
#include "run/parallel_judge.h"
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
    // Columns count from 1. Those not set here come out as empty cells in the expected rows.
    ColumnMapping mapping;
    mapping.nameColumn = 1;
    mapping.postalCodeColumn = 2;
    mapping.address1Column = 3;
    return mapping;
}

// What the progress window would show after one record: the label's number and the bar's position.
struct Progress {
    int percent;
    std::size_t barPosition;
    bool operator==(const Progress&) const = default;
};

// Run calls back only after a step that added a row, so the step that ends the run leaves no
// entry, and a run without records gives an empty list.
std::vector<Progress> RunRecordingProgress(DiagnosisRun& run) {
    std::vector<Progress> seen;
    run.Run([&](const DiagnosisRun& r) { seen.push_back({r.Percent(), r.BarPosition()}); });
    return seen;
}

// The row keeps each field as the book writes it, quotes and doubled quotes included, while the
// diagnosis gets it unquoted: the field "丸の内,一丁目" stays one cell in the row and reaches the record
// without its quotes, the comma still inside.
TEST(DiagnosisRun, BuildsOneRowPerRecord) {
    std::vector<AddressRecord> judged;
    ColumnMapping mapping = NamePostalAddress();
    mapping.address2Column = 4;
    const std::vector<std::string> lines = {
        ToAnsi(u"氏名,〒,住所,住所2"), ToAnsi(u"\"見本 氏名\",100-0001,東京都千代田区千代田1-1,"),
        ToAnsi(u"\"a\"\"b\",〒１００－０００１,\"丸の内,一丁目\",\"x\ty\"")};
    // This constructor judges on the calling thread, so the lambda can fill `judged` without a
    // lock.
    DiagnosisRun run(LineListOf(lines), mapping, true, [&](const AddressRecord& record) {
        judged.push_back(record);
        return kOk;
    });

    EXPECT_EQ(run.Run(nullptr), RunOutcome::Completed);

    // Nine cells a row: two names, the postal code, four address parts, the reference address and
    // the verdict. The second name and the last two address parts have no column in the mapping
    // and stay empty.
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

    // The first Step already finds no line left and completes the run. The per cent is set only
    // after a record, so it stays 0 even though the run is complete.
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
        // The fraction is cut, not rounded: 2 of 3 lines is 66.67 per cent and gives 66. No lines
        // at all must give 0.
        EXPECT_EQ(ProgressPercent(c.done, c.lines), c.percent) << c.done << "/" << c.lines;
    }
}

TEST(DiagnosisRun, CancelTakesEffectAfterTheRecordInProgress) {
    ColumnMapping mapping;
    mapping.postalCodeColumn = 1;
    int calls = 0;
    // The diagnosis has to reach the run that is built around it, so it goes through a pointer
    // that is filled in once the run exists and before its first step.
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
    // Record 2 was judged to its end, but the cancel is seen before its row is added, so the bar
    // still stands at record 1. The row of record 1 is given up too.
    EXPECT_EQ(run.BarPosition(), 1u);

    DiagnosisRun before(LineListOf({lines[0]}), mapping, false, [&](const AddressRecord&) {
        ADD_FAILURE() << "no record is judged after a cancel";
        return kOk;
    });
    // Step looks for a cancel before it takes a line, so this run ends without a single diagnosis.
    before.Cancel();
    EXPECT_FALSE(before.Step());
    EXPECT_EQ(before.Outcome(), RunOutcome::Cancelled);
}

// "b,2" has no third field for the address column. It is the third line with the column-name line
// counted, hence number 3, and it ends the run before its diagnosis is called: only "a,1,x" is
// judged, and "c,3,z" is not reached.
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
    // An ended run stays ended: a further Step returns false and judges nothing.
    EXPECT_FALSE(run.Step());
}

TEST(DiagnosisRun, StopsWhenTheDiagnosisFails) {
    ColumnMapping mapping;
    mapping.postalCodeColumn = 1;
    int calls = 0;
    const std::vector<std::string> lines = {"1", "2", "3"};
    DiagnosisRun run(LineListOf(lines), mapping, false, [&](const AddressRecord&) {
        // The second of three records fails, so the third is not judged and the row already made
        // for the first is dropped.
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
                         // Thrown out of the diagnosis itself, this must come back as the run's
                         // outcome and not escape from Run.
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

// A column-name line, then "N,addressN" for N from 1: the record numbered N
// is line N.
std::shared_ptr<const text::LineList> NumberedBook(std::size_t records) {
    std::vector<std::string> lines = {"zip,addr"};
    // The column-name line takes index 0, so `lines[n]` is record n, and its 1-based line number
    // is n + 1.
    for (std::size_t n = 1; n <= records; ++n) {
        lines.push_back(std::to_string(n) + ",address" + std::to_string(n));
    }
    return LineListOf(lines);
}

ColumnMapping PostalAddress() {
    ColumnMapping mapping;
    mapping.postalCodeColumn = 1;
    mapping.address1Column = 2;
    return mapping;
}

// Relies on the books of NumberedBook, whose first column is a plain number; std::stoi throws on
// text that does not begin with one.
int RecordNumber(const AddressRecord& record) { return std::stoi(record.postalCode); }

// A verdict and a reference address that differ from record to record.
Diagnosis NumberedDiagnosis(const AddressRecord& record) {
    // Depends on the record alone, so it gives the same answer on whatever thread it runs: record
    // 6 gets the verdict of value 2 and "ref 6". A row that is lost, doubled or out of place then
    // shows up in the comparison.
    const int n = RecordNumber(record);
    return {.verdict = static_cast<Verdict>(n % 4), .referenceAddress = "ref " + record.postalCode};
}

// Records judged ahead on several threads give the rows, and the progress,
// of the records judged one after another on the run's own thread; each
// thread's diagnosis is used on that thread alone.
TEST(DiagnosisRun, JudgesOnAnyNumberOfThreadsToTheSameRows) {
    // Three batches' worth and 17 more, so the judging has to pass from batch to batch and finish
    // one that is only partly filled.
    const std::size_t records = 3 * ParallelJudge::kLinesPerBatch + 17;
    const auto book = NumberedBook(records);
    DiagnosisRun alone(book, PostalAddress(), true, NumberedDiagnosis);
    const std::vector<Progress> expectedProgress = RunRecordingProgress(alone);
    ASSERT_EQ(alone.Outcome(), RunOutcome::Completed);
    const std::vector<std::string> expectedRows = RowTextsOf(alone.Results());
    ASSERT_EQ(expectedRows.size(), records);
    // Checks the yardstick itself before the other runs are held against it. The mapping has no
    // name columns, so the row opens with two empty cells.
    EXPECT_EQ(expectedRows[records - 1],
              ","
              "," +
                  std::to_string(records) + ",address" + std::to_string(records) + ",,,,ref " +
                  std::to_string(records) + "," + VerdictText(static_cast<Verdict>(records % 4)));

    // One thread is tried here as well, since this constructor takes a factory where `alone` took
    // a ready diagnosis.
    for (const unsigned threads : {1U, 2U, 3U, 5U}) {
        std::atomic<int> usedOffItsThread = 0;
        DiagnosisRun run(
            book, PostalAddress(), true,
            [&]() -> RecordDiagnosis {
                // `madeOn` is set when the factory runs, so each call can compare its own thread
                // with the one its diagnosis was made on. Mismatches are counted in an atomic and
                // checked after the run.
                return [&, madeOn = std::this_thread::get_id()](const AddressRecord& record) {
                    usedOffItsThread += std::this_thread::get_id() != madeOn ? 1 : 0;
                    return NumberedDiagnosis(record);
                };
            },
            threads);
        EXPECT_EQ(RunRecordingProgress(run), expectedProgress) << threads;
        EXPECT_EQ(run.Outcome(), RunOutcome::Completed) << threads;
        EXPECT_EQ(RowTextsOf(run.Results()), expectedRows) << threads;
        EXPECT_EQ(usedOffItsThread, 0) << threads;
    }
}

// The window's messages and boxes belong to the run's own thread: the
// messages go through there once a record, never for a diagnosis, and a box
// that a diagnosis shows on any thread is shown there once, when its
// record's turn comes, in the order of the book, with the owner and the
// caption it was given. Boxes of records past the one that failed never
// show.
TEST(DiagnosisRun, ShowsTheBoxesOfEveryThreadOnItsOwnInTheOrderOfTheBook) {
    const std::thread::id runThread = std::this_thread::get_id();
    // Serves as a mark to be recognised in the hook; nothing here uses it as a real window.
    const platform::WindowHandle owner = reinterpret_cast<platform::WindowHandle>(0x5a5a);
    // Record 2045 lies past the failing 2040. Threads may judge it ahead of the run, but its box
    // must not appear.
    const std::set<int> boxedRecords = {3, 600, 601, 1500, 1999, 2045};
    const int failing = 2040;
    for (const unsigned threads : {1U, 2U, 4U}) {
        DiagnosisRun* running = nullptr;
        std::vector<std::string> shown;
        std::size_t messageTurns = 0;
        std::atomic<int> offTheRunsThread = 0;
        // Must stand before the run is made, which copies the installed hooks in its constructor,
        // and must outlive it; being declared first, it is also destroyed last.
        const platform::ScopedHooks hooks({
            .messageBox =
                [&](const platform::MessageBoxRequest& box) {
                    offTheRunsThread += std::this_thread::get_id() != runThread ? 1 : 0;
                    // The bar counts the rows added so far, so the box of record n reads "at n -
                    // 1". A wrong owner or caption adds " ?" and spoils the comparison.
                    shown.push_back(std::string(box.text.begin(), box.text.end()) + " at " +
                                    std::to_string(running->BarPosition()) +
                                    (box.owner == owner && box.caption == u"エラー" ? "" : " ?"));
                    return platform::MessageAnswer::Ok;
                },
            .processMessages =
                [&] {
                    offTheRunsThread += std::this_thread::get_id() != runThread ? 1 : 0;
                    ++messageTurns;
                },
        });
        DiagnosisRun run(
            NumberedBook(4 * ParallelJudge::kLinesPerBatch), PostalAddress(), true,
            [&]() -> RecordDiagnosis {
                return [&](const AddressRecord& record) {
                    // As the engine's diagnosis does first.
                    platform::Application::ProcessMessages();
                    const int n = RecordNumber(record);
                    if (boxedRecords.contains(n)) {
                        platform::ShowError(owner,
                                            u"record " + std::u16string(record.postalCode.begin(),
                                                                        record.postalCode.end()));
                    }
                    if (n == failing) {
                        platform::ShowError(owner, u"failed");
                        return Diagnosis::ReportedFailure();
                    }
                    return NumberedDiagnosis(record);
                };
            },
            threads);
        // Early enough, because the message box hook, which reads `running`, is reached only from
        // within a step.
        running = &run;

        EXPECT_EQ(run.Run(nullptr), RunOutcome::DiagnosisFailed) << threads;
        // The failing record's own box is in the list too: a step shows a record's boxes before it
        // acts on the outcome.
        EXPECT_EQ(shown, (std::vector<std::string>{"record 3 at 2", "record 600 at 599",
                                                   "record 601 at 600", "record 1500 at 1499",
                                                   "record 1999 at 1998", "failed at 2039"}))
            << threads;
        // One turn for each step, the failing record's included, makes 2040. The ProcessMessages
        // calls inside the diagnoses would push the number higher if they were heard.
        EXPECT_EQ(messageTurns, static_cast<std::size_t>(failing)) << threads;
        EXPECT_EQ(offTheRunsThread, 0) << threads;
        EXPECT_TRUE(run.Results().empty());
    }
}

// A cancel while the messages go through ends the run before that record's
// row, however far the threads have judged ahead, and the judging stops
// there rather than going on through the book.
TEST(DiagnosisRun, ACancelStopsTheJudgingAheadOfTheRun) {
    const std::size_t records = 40 * ParallelJudge::kLinesPerBatch;
    const auto book = NumberedBook(records);
    for (const unsigned threads : {1U, 2U, 3U}) {
        DiagnosisRun* running = nullptr;
        std::size_t messageTurns = 0;
        const platform::ScopedHooks hooks({.processMessages = [&] {
            // The 700th turn belongs to the step of record 700, which lets the messages through
            // before it takes its record. That record is still taken, but its row is not added.
            if (++messageTurns == 700) {
                running->Cancel();
            }
        }});
        std::atomic<std::size_t> judged = 0;
        DiagnosisRun run(
            book, PostalAddress(), true,
            [&]() -> RecordDiagnosis {
                return [&](const AddressRecord& record) {
                    ++judged;
                    return NumberedDiagnosis(record);
                };
            },
            threads);
        running = &run;

        EXPECT_EQ(run.Run(nullptr), RunOutcome::Cancelled) << threads;
        EXPECT_EQ(run.BarPosition(), 699U) << threads;
        EXPECT_EQ(run.Percent(), ProgressPercent(700, records + 1)) << threads;
        EXPECT_TRUE(run.Results().empty());
        EXPECT_FALSE(run.Step());
        // How far the threads get ahead depends on timing, so this is a loose bound: far below the
        // whole book, which is what judging on after the cancel would reach.
        EXPECT_LT(judged, records / 2) << threads;
        if (threads == 1) {
            EXPECT_EQ(judged, 700U) << "alone, nothing is judged ahead";
        }
    }
}

// A line short of a chosen column several batches into the book ends the
// run at its number, whatever the threads judged after it, and no box of a
// later record shows.
TEST(DiagnosisRun, AFormatErrorSeveralBatchesInStopsAtItsLine) {
    std::vector<std::string> lines = test_support::LinesOf(*NumberedBook(4 * 512));
    lines[1500] = "1500";
    lines[1700] = "1700";
    for (const unsigned threads : {1U, 2U, 3U}) {
        std::vector<std::u16string> shown;
        const platform::ScopedHooks hooks(
            {.messageBox = [&](const platform::MessageBoxRequest& box) {
                shown.push_back(box.text);
                return platform::MessageAnswer::Ok;
            }});
        DiagnosisRun run(
            LineListOf(lines), PostalAddress(), true,
            [&]() -> RecordDiagnosis {
                return [&](const AddressRecord& record) {
                    // Any record after the broken line raises a box if a thread judges it ahead.
                    // `shown` must stay empty all the same, since the run ends before the turn of
                    // those records comes.
                    if (RecordNumber(record) >= 1501) {
                        platform::ShowError(nullptr, u"a later record");
                    }
                    return NumberedDiagnosis(record);
                };
            },
            threads);

        EXPECT_EQ(run.Run(nullptr), RunOutcome::FormatError) << threads;
        EXPECT_EQ(run.FailedLineNumber(), 1501U) << threads;
        EXPECT_EQ(run.BarPosition(), 1499U) << threads;
        EXPECT_TRUE(run.Results().empty());
        EXPECT_TRUE(shown.empty()) << threads;
    }
}

}  // namespace
}  // namespace velkoria
