#include "run/export_thread.h"

#include <algorithm>
#include <utility>

namespace velkoria {

namespace {

// Big enough, with kRowsPerBatch, that the hand-over costs little per row.
constexpr std::size_t kBytesPerBatch = std::size_t{1} << 20;
// How far the judging may run ahead of the export: enough for a whole
// 100,000-record book while the first suggestion waits for its index, little
// beside what a run holds anyway.
constexpr std::size_t kBytesWaiting = std::size_t{32} << 20;
constexpr std::size_t kSpareBatches = 4;

}  // namespace

std::string_view ExportThread::Batch::Row(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends[i - 1];
    return std::string_view(text).substr(start, ends[i] - start);
}

ExportThread::ExportThread(std::function<void(std::string_view row)> exportRow)
    : ExportThread([exportRow = std::move(exportRow)](std::string_view row,
                                                      std::string_view) { exportRow(row); },
                   nullptr) {}

ExportThread::ExportThread(ExportRow exportRow, Prepare prepare)
    : exportRow_(std::move(exportRow)),
      prepare_(std::move(prepare)),
      thread_([this] { ExportOnThread(); }) {}

ExportThread::~ExportThread() {
    Stop();
    thread_.join();
}

void ExportThread::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

void ExportThread::Add(std::string_view row, bool worthPreparing) {
    filling_.text += row;
    filling_.ends.push_back(filling_.text.size());
    filling_.worth.push_back(worthPreparing && prepare_);
    if (filling_.ends.size() == kRowsPerBatch || filling_.text.size() >= kBytesPerBatch) {
        HandOver();
    }
}

void ExportThread::Finish() {
    if (!filling_.ends.empty()) {
        HandOver();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        Batch* toPrepare = nullptr;
        changed_.wait(lock, [&] {
            return waiting_.empty() || failure_ || (toPrepare = NextToPrepare()) != nullptr;
        });
        if (waiting_.empty() || failure_) {
            break;
        }
        PrepareBatch(*toPrepare, lock);
    }
    RethrowFailure();
}

void ExportThread::HandOver() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waitingBytes_ < kBytesWaiting || failure_; });
    RethrowFailure();
    waitingBytes_ += filling_.text.size();
    // A batch with no row worth preparing is ready as it comes.
    const bool worth =
        std::find(filling_.worth.begin(), filling_.worth.end(), true) != filling_.worth.end();
    filling_.state = worth ? State::Waiting : State::Ready;
    waiting_.push_back(std::move(filling_));
    filling_ = Batch();
    if (!spare_.empty()) {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    changed_.notify_all();
}

void ExportThread::RethrowFailure() {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

ExportThread::Batch* ExportThread::NextToPrepare() {
    for (Batch& batch : waiting_) {
        if (batch.state == State::Waiting) {
            return &batch;
        }
    }
    return nullptr;
}

void ExportThread::PrepareBatch(Batch& batch, std::unique_lock<std::mutex>& lock) {
    batch.state = State::Preparing;
    lock.unlock();
    batch.prepared.resize(batch.ends.size());
    for (std::size_t i = 0; i < batch.ends.size(); ++i) {
        if (!batch.worth[i]) {
            continue;
        }
        try {
            batch.prepared[i] = prepare_(batch.Row(i));
        } catch (...) {
            batch.failure = std::current_exception();
            batch.failedRow = i;
            break;
        }
    }
    lock.lock();
    batch.state = State::Ready;
    changed_.notify_all();
}

void ExportThread::ExportBatch(Batch& batch, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    std::exception_ptr failure;
    try {
        for (std::size_t i = 0; i < batch.ends.size(); ++i) {
            if (batch.failure && i == batch.failedRow) {
                std::rethrow_exception(batch.failure);
            }
            exportRow_(batch.Row(i), batch.prepared.empty() ? std::string_view()
                                                            : std::string_view(batch.prepared[i]));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    Batch done = std::move(waiting_.front());
    waiting_.pop_front();
    waitingBytes_ -= done.text.size();
    if (spare_.size() < kSpareBatches) {
        done.text.clear();
        done.ends.clear();
        done.worth.clear();
        done.prepared.clear();
        done.failure = nullptr;
        spare_.push_back(std::move(done));
    }
    failure_ = failure;
    changed_.notify_all();
}

// The batch first in line stays first in line until it is exported, so that
// Finish waits for it. One that waits to be prepared is taken as it is: its
// rows go without what was not prepared for them. While Finish prepares it,
// the export's thread prepares the next batch that waits, if any.
void ExportThread::ExportOnThread() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        Batch* toPrepare = nullptr;
        const auto frontTaken = [&] {
            return !waiting_.empty() && waiting_.front().state != State::Preparing;
        };
        changed_.wait(lock, [&] {
            return stopping_ || frontTaken() || (toPrepare = NextToPrepare()) != nullptr;
        });
        if (stopping_) {
            return;
        }
        if (frontTaken()) {
            waiting_.front().state = State::Ready;
            ExportBatch(waiting_.front(), lock);
            if (failure_) {
                return;
            }
        } else {
            PrepareBatch(*toPrepare, lock);
        }
    }
}

}  // namespace velkoria
