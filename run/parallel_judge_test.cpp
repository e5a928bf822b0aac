#include "run/parallel_judge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "diagnosis/diagnosis.h"

namespace velkoria {
namespace {

// Postal code in column 1, address in 2.
ColumnMapping PostalAddress() {
    ColumnMapping mapping;
    mapping.postalCodeColumn = 1;
    mapping.address1Column = 2;
    return mapping;
}

// Lines "N,addressN" for N from 0.
std::vector<std::string> Lines(std::size_t count) {
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < count; ++n) {
        lines.push_back(std::to_string(n) + ",address" + std::to_string(n));
    }
    return lines;
}

// A verdict and a reference address that differ from record to record.
Diagnosis DiagnosisOf(const AddressRecord& record) {
    const int n = std::stoi(record.postalCode);
    return {.verdict = static_cast<Verdict>(n % 4), .referenceAddress = "ref " + record.postalCode};
}

// Keeps a box of the text with the batch being judged.
bool Report(const std::u16string& text) {
    platform::MessageBoxRequest box;
    box.text = text;
    return ParallelJudge::ReportToBatch(box);
}

struct Taken {
    std::vector<std::string> rows;
    std::vector<Verdict> verdicts;
    std::vector<std::u16string> reports;
    std::vector<LineOutcome> outcomes;
    std::vector<std::size_t> firstLines;
};

ParallelJudge::TakeBatch Collect(Taken& taken) {
    return [&taken](const JudgedBatch& batch) {
        for (std::size_t i = 0; i < batch.RowCount(); ++i) {
            taken.rows.emplace_back(batch.Row(i));
        }
        taken.verdicts.insert(taken.verdicts.end(), batch.verdicts.begin(), batch.verdicts.end());
        for (const JudgedReport& report : batch.reports) {
            taken.reports.push_back(report.box.text);
        }
        taken.outcomes.push_back(batch.outcome);
        taken.firstLines.push_back(batch.firstLine);
        return batch.outcome == LineOutcome::Judged;
    };
}

// However many threads judge, the rows are those of one judge in the order of
// the lines, and each diagnosis is used only on the thread that made it.
TEST(ParallelJudge, GivesTheRowsOfOneJudgeInTheOrderOfTheLines) {
    const std::vector<std::string> lines = Lines(3 * ParallelJudge::kLinesPerBatch + 17);
    RecordLineJudge one(PostalAddress(), DiagnosisOf);
    Taken expected;
    for (const std::string& line : lines) {
        ASSERT_EQ(one.Judge(line), LineOutcome::Judged);
        expected.rows.push_back(one.Row());
        expected.verdicts.push_back(one.RowVerdict());
    }
    for (const unsigned threads : {0U, 1U, 2U, 5U}) {
        std::atomic<int> madeOnOtherThreads = 0;
        std::atomic<int> usedOffItsThread = 0;
        Taken taken;
        ParallelJudge judging(
            PostalAddress(),
            [&]() -> RecordDiagnosis {
                const std::thread::id madeOn = std::this_thread::get_id();
                madeOnOtherThreads += madeOn != std::thread::id() ? 1 : 0;
                return [&, madeOn](const AddressRecord& record) {
                    usedOffItsThread += std::this_thread::get_id() != madeOn ? 1 : 0;
                    return DiagnosisOf(record);
                };
            },
            threads, Collect(taken));
        for (const std::string& line : lines) {
            ASSERT_TRUE(judging.Add(line));
        }
        ASSERT_TRUE(judging.Finish()) << threads;
        EXPECT_EQ(taken.rows, expected.rows) << threads;
        EXPECT_EQ(taken.verdicts, expected.verdicts) << threads;
        EXPECT_EQ(taken.firstLines, (std::vector<std::size_t>{0, 512, 1024, 1536})) << threads;
        EXPECT_EQ(usedOffItsThread, 0) << threads;
        EXPECT_GE(madeOnOtherThreads, 1) << threads;
    }
}

// The first line that cannot be judged, in the order of the lines, ends the
// run, whichever thread came to a later one first; only the reports of the
// lines before it and its own are taken.
TEST(ParallelJudge, StopsAtTheFirstLineThatFailsInTheOrderOfTheLines) {
    struct Case {
        const char* name;
        std::size_t firstFailing;
        LineOutcome outcome;
    };
    for (const Case& c : {Case{"format error", 700, LineOutcome::FormatError},
                          Case{"diagnosis failure", 700, LineOutcome::DiagnosisFailed}}) {
        for (const unsigned threads : {1U, 3U}) {
            std::vector<std::string> lines = Lines(2000);
            // A later failure of each kind as well.
            lines[1100] = "1100";
            lines[1300] = "fail,x";
            if (c.outcome == LineOutcome::FormatError) {
                lines[c.firstFailing] = std::to_string(c.firstFailing);
            } else {
                lines[c.firstFailing] = "fail,x";
            }
            std::atomic<int> reportsOutsideBatches = 0;
            const RecordDiagnosis diagnose = [&](const AddressRecord& record) {
                if (record.postalCode == "fail") {
                    if (!Report(u"failed at " + std::u16string(record.addressParts[0].begin(),
                                                               record.addressParts[0].end()))) {
                        ++reportsOutsideBatches;
                    }
                    return Diagnosis::ReportedFailure();
                }
                Report(u"judged");
                return DiagnosisOf(record);
            };
            Taken taken;
            ParallelJudge judging(
                PostalAddress(), [&] { return diagnose; }, threads, Collect(taken));
            bool added = true;
            for (const std::string& line : lines) {
                if (!(added = judging.Add(line))) {
                    break;
                }
            }
            if (added) {
                EXPECT_FALSE(judging.Finish()) << c.name << threads;
            }
            EXPECT_FALSE(judging.Add("1,x")) << c.name << threads;
            ASSERT_EQ(taken.rows.size(), c.firstFailing) << c.name << threads;
            EXPECT_EQ(taken.rows.back(), ",,699,address699,,,,ref 699,\x82\x6e\x82\x6a\x81\x49")
                << c.name << threads;
            EXPECT_EQ(taken.outcomes.back(), c.outcome) << c.name << threads;
            std::vector<std::u16string> expectedReports(c.firstFailing, u"judged");
            if (c.outcome == LineOutcome::DiagnosisFailed) {
                expectedReports.push_back(u"failed at x");
            }
            EXPECT_EQ(taken.reports, expectedReports) << c.name << threads;
            EXPECT_EQ(reportsOutsideBatches, 0);
        }
    }
    EXPECT_FALSE(Report(u"no batch is being judged here"));
}

// What the judging itself throws, beyond the failures of a line, reaches the
// caller when the batch's turn comes, after the batches before it.
TEST(ParallelJudge, RethrowsWhatAThreadThrewInTurn) {
    for (const unsigned threads : {1U, 2U}) {
        const std::vector<std::string> lines = Lines(1500);
        Taken taken;
        ParallelJudge judging(
            PostalAddress(),
            []() -> RecordDiagnosis {
                return [](const AddressRecord& record) {
                    if (record.postalCode == "900") {
                        throw 900;  // nothing that the judge takes for a format error
                    }
                    return DiagnosisOf(record);
                };
            },
            threads, Collect(taken));
        try {
            for (const std::string& line : lines) {
                judging.Add(line);
            }
            judging.Finish();
            ADD_FAILURE() << "nothing thrown with " << threads;
        } catch (int thrown) {
            EXPECT_EQ(thrown, 900);
        }
        EXPECT_EQ(taken.rows.size(), 512U) << "the batch before the one that threw";
    }
}

}  // namespace
}  // namespace velkoria
