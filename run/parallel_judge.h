#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "diagnosis/verdict.h"
#include "input/column_mapping.h"
#include "platform/message_box.h"
#include "run/record_line_judge.h"

namespace velkoria {

// One judging thread per core.
unsigned CoreCount();

// A message box that a diagnosis showed while it judged a batch, kept to be
// shown when the batch is taken.
struct JudgedReport {
    // The batch's row that was being judged: the number of rows before it.
    std::size_t row = 0;
    platform::MessageBoxRequest box;
};

// The result rows of consecutive record lines, judged on one thread.
struct JudgedBatch {
    // The position of the batch's first line among the lines added, from 0.
    std::size_t firstLine = 0;
    // The rows of the lines judged, back to back, each ending where
    // `rowEnds` says and its last two cells starting where
    // `diagnosisCellsStarts` says, with the verdict of each.
    std::string rows;
    std::vector<std::size_t> rowEnds;
    std::vector<std::size_t> diagnosisCellsStarts;
    std::vector<Verdict> verdicts;
    // Judged when every line of the batch was; otherwise how the line after
    // the last row went, and the batch ends there.
    LineOutcome outcome = LineOutcome::Judged;
    // What the judge reported while it judged these lines, in order.
    std::vector<JudgedReport> reports;

    std::size_t RowCount() const { return rowEnds.size(); }
    std::string_view Row(std::size_t i) const {
        const std::size_t start = i == 0 ? 0 : rowEnds[i - 1];
        return std::string_view(rows).substr(start, rowEnds[i] - start);
    }
    // The row's last two cells, as AppendDiagnosisCells wrote them.
    std::string_view DiagnosisCells(std::size_t i) const {
        return std::string_view(rows).substr(diagnosisCellsStarts[i],
                                             rowEnds[i] - diagnosisCellsStarts[i]);
    }
};

// Judges record lines on several threads and hands their rows back on the
// caller's thread in the order of the lines, as one RecordLineJudge would
// give them one after another. Lines travel in batches, and a bounded number
// of them is under way at once, so that a big book is never held whole.
//
// Each thread judges with a diagnosis of its own, made on that thread: the
// records of a book are independent of each other, but what a diagnosis
// keeps between them is not shared.
class ParallelJudge {
  public:
    // Lines travel in batches of at most this many.
    static constexpr std::size_t kLinesPerBatch = 512;

    // Makes the diagnosis of one judging thread; runs on that thread.
    using MakeDiagnosis = std::function<RecordDiagnosis()>;
    // Takes one judged batch, on the caller's thread, in the order of the
    // lines, and may move its contents away; false stops the run.
    using TakeBatch = std::function<bool(JudgedBatch&)>;

    // `threads` judge; with one, or none, the caller's own thread judges, in
    // Add and Finish, and no thread is started. Lines travel in batches of
    // `linesPerBatch`.
    ParallelJudge(const ColumnMapping& mapping, MakeDiagnosis makeDiagnosis, unsigned threads,
                  TakeBatch take, std::size_t linesPerBatch = kLinesPerBatch);
    // Stops the threads after the line each is judging and waits for them;
    // batches not yet taken are dropped.
    ~ParallelJudge();
    ParallelJudge(const ParallelJudge&) = delete;
    ParallelJudge& operator=(const ParallelJudge&) = delete;

    // Queues a copy of the line and gives `take` the batches judged so far,
    // waiting while too many are under way. False once `take` has stopped
    // the run; a batch whose judging threw rethrows here, when its turn
    // comes.
    bool Add(std::string_view line);
    // Gives `take` every batch left. False when it stopped the run; throws
    // as Add does. Call once, after the last line.
    bool Finish();

    // Keeps a report that a diagnosis makes while it judges, with the batch
    // it belongs to, so that reports are told in the order of the lines and
    // only for the batches taken. False when the calling thread is judging
    // no batch.
    static bool ReportToBatch(const platform::MessageBoxRequest& box);
    // Whether the calling thread is judging a batch.
    static bool Judging();

  private:
    struct Batch {
        JudgedBatch judged;
        std::string lines;
        std::vector<std::size_t> lineEnds;
        bool done = false;
        std::exception_ptr failure;
    };

    void HandOver();
    // Gives `take` the batches at the front that are judged; with `all`,
    // waits for every batch under way, otherwise only while too many are.
    bool TakeJudged(bool all);
    void JudgeOnThread();
    // Judges the batch with `judge`, made first when there is none yet.
    void JudgeBatch(std::unique_ptr<RecordLineJudge>& judge, Batch& batch);

    ColumnMapping mapping_;
    MakeDiagnosis makeDiagnosis_;
    TakeBatch take_;
    std::size_t linesPerBatch_;
    std::size_t maxUnderWay_;
    std::size_t linesAdded_ = 0;
    bool stopped_ = false;
    std::unique_ptr<Batch> filling_;
    // The judge of the caller's thread, when it judges alone.
    std::unique_ptr<RecordLineJudge> ownJudge_;
    std::vector<std::unique_ptr<Batch>> spare_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Every batch handed over and not yet taken, oldest first.
    std::deque<std::unique_ptr<Batch>> underWay_;
    // Those that no thread has begun.
    std::deque<Batch*> toJudge_;
    // Read between the lines of a batch as well, so that it stops a thread
    // within one line.
    std::atomic<bool> stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace velkoria
