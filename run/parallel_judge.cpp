/*
 * Batches circulate from `filling_` through `underWay_` to `spare_`. Add fills one, HandOver
 * queues it for the threads or judges it on the spot, and TakeJudged passes finished ones to
 * `take_` strictly from the front, which keeps the order of the lines whichever thread ends first.
 * `mutex_` guards the two queues and `done`; a batch's contents need no lock, as they belong to
 * the caller until it is queued and again once it is done.
 */
#include "run/parallel_judge.h"

#include <algorithm>
#include <utility>

namespace velkoria {
namespace {

// The batch that the calling thread is judging, for its reports.
thread_local JudgedBatch* judging = nullptr;

}  // namespace

// hardware_concurrency may give 0 when the count is unknown.
unsigned CoreCount() { return std::max(1U, std::thread::hardware_concurrency()); }

ParallelJudge::ParallelJudge(const ColumnMapping& mapping, MakeDiagnosis makeDiagnosis,
                             unsigned threads, TakeBatch take, std::size_t linesPerBatch)
    : mapping_(mapping),
      makeDiagnosis_(std::move(makeDiagnosis)),
      take_(std::move(take)),
      linesPerBatch_(std::max<std::size_t>(linesPerBatch, 1)),
      // Enough that a thread finds the next batch waiting while the caller
      // takes the one before.
      maxUnderWay_(threads > 1 ? 4 * static_cast<std::size_t>(threads) : 1) {
    if (threads > 1) {
        threads_.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) {
            threads_.emplace_back([this] { JudgeOnThread(); });
        }
    }
}

ParallelJudge::~ParallelJudge() {
    {
        // Although the flag is atomic, it is set under the lock: a thread between testing its wait
        // condition and falling asleep would otherwise miss the notification, and join would hang.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

bool ParallelJudge::Add(std::string_view line) {
    if (stopped_) {
        return false;
    }
    if (!filling_) {
        if (spare_.empty()) {
            filling_ = std::make_unique<Batch>();
        } else {
            filling_ = std::move(spare_.back());
            spare_.pop_back();
        }
        filling_->lines.clear();
        filling_->lineEnds.clear();
        filling_->judged.firstLine = linesAdded_;
    }
    filling_->lines += line;
    // Lines of 2, 0 and 3 bytes give the ends 2, 2 and 5, so an empty line keeps its place.
    filling_->lineEnds.push_back(filling_->lines.size());
    ++linesAdded_;
    if (filling_->lineEnds.size() == linesPerBatch_) {
        HandOver();
        return TakeJudged(false);
    }
    return true;
}

bool ParallelJudge::Finish() {
    if (stopped_) {
        return false;
    }
    if (filling_) {
        HandOver();
    }
    return TakeJudged(true);
}

bool ParallelJudge::ReportToBatch(const platform::MessageBoxRequest& box) {
    if (!judging) {
        return false;
    }
    judging->reports.push_back({judging->RowCount(), box});
    return true;
}

bool ParallelJudge::Judging() { return judging != nullptr; }

void ParallelJudge::HandOver() {
    // The batch lives on the heap, so this pointer holds while its owner moves into `underWay_`.
    Batch* batch = filling_.get();
    batch->done = false;
    batch->failure = nullptr;
    if (threads_.empty()) {
        try {
            JudgeBatch(ownJudge_, *batch);
        } catch (...) {
            // Kept instead of thrown, so that the failure surfaces in TakeJudged, as one from a
            // thread does.
            batch->failure = std::current_exception();
        }
        batch->done = true;
        std::lock_guard lock(mutex_);
        underWay_.push_back(std::move(filling_));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        underWay_.push_back(std::move(filling_));
        toJudge_.push_back(batch);
    }
    // Judging threads and the caller wait on the same condition variable for different things, so
    // waking just one could wake the wrong one.
    changed_.notify_all();
}

bool ParallelJudge::TakeJudged(bool all) {
    std::unique_lock lock(mutex_);
    while (!underWay_.empty()) {
        if (!underWay_.front()->done) {
            // With 2 threads the limit is 8: an unfinished front batch is left alone while 7 are
            // under way, and waited for at 8.
            if (!all && underWay_.size() < maxUnderWay_) {
                return true;
            }
            changed_.wait(lock, [&] { return underWay_.front()->done; });
        }
        std::unique_ptr<Batch> batch = std::move(underWay_.front());
        underWay_.pop_front();
        // Unlocked while `take_` runs, so that the threads can go on fetching and finishing
        // batches.
        lock.unlock();
        if (batch->failure) {
            stopped_ = true;
            std::rethrow_exception(batch->failure);
        }
        if (!take_(batch->judged)) {
            stopped_ = true;
            return false;
        }
        spare_.push_back(std::move(batch));
        lock.lock();
    }
    return true;
}

void ParallelJudge::JudgeOnThread() {
    // Kept across batches, so each thread makes its diagnosis once, at its first batch.
    std::unique_ptr<RecordLineJudge> judge;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !toJudge_.empty(); });
        if (stopping_) {
            return;
        }
        Batch* batch = toJudge_.front();
        toJudge_.pop_front();
        lock.unlock();
        try {
            JudgeBatch(judge, *batch);
        } catch (...) {
            batch->failure = std::current_exception();
        }
        lock.lock();
        // Set under the lock as the last touch of the batch: from here the caller may take and
        // refill it.
        batch->done = true;
        changed_.notify_all();
    }
}

void ParallelJudge::JudgeBatch(std::unique_ptr<RecordLineJudge>& judge, Batch& batch) {
    JudgedBatch& judged = batch.judged;
    judged.rows.clear();
    judged.rowEnds.clear();
    judged.diagnosisCellsStarts.clear();
    judged.verdicts.clear();
    judged.reports.clear();
    judged.outcome = LineOutcome::Judged;
    // What making the diagnosis reports goes with the first batch it judges.
    judging = &judged;
    // Resets the pointer when judging throws too, or later reports on this thread would go to a
    // batch it no longer holds.
    struct Judged {
        ~Judged() { judging = nullptr; }
    } judgedAtTheEnd;
    if (!judge) {
        judge = std::make_unique<RecordLineJudge>(mapping_, makeDiagnosis_());
    }
    std::size_t start = 0;
    for (const std::size_t end : batch.lineEnds) {
        // Only the destructor sets this flag, so a batch cut short here is never taken.
        if (stopping_.load(std::memory_order_relaxed)) {
            break;
        }
        judged.outcome = judge->Judge(std::string_view(batch.lines).substr(start, end - start));
        if (judged.outcome != LineOutcome::Judged) {
            break;
        }
        // Reckoned before the row is appended: with 100 bytes held, a row of 40 and cells of 12,
        // the cells start at 128 and the row ends at 140.
        judged.diagnosisCellsStarts.push_back(judged.rows.size() + judge->Row().size() -
                                              judge->DiagnosisCells().size());
        judged.rows += judge->Row();
        judged.rowEnds.push_back(judged.rows.size());
        judged.verdicts.push_back(judge->RowVerdict());
        start = end;
    }
}

}  // namespace velkoria
