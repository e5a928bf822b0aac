#include "run/export_thread.h"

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

ExportThread::ExportThread(std::function<void(std::string_view row)> exportRow)
    : exportRow_(std::move(exportRow)), thread_([this] { ExportOnThread(); }) {}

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

void ExportThread::Add(std::string_view row) {
    filling_.text += row;
    filling_.ends.push_back(filling_.text.size());
    if (filling_.ends.size() == kRowsPerBatch || filling_.text.size() >= kBytesPerBatch) {
        HandOver();
    }
}

void ExportThread::Finish() {
    if (!filling_.ends.empty()) {
        HandOver();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.empty() || failure_; });
    RethrowFailure();
}

void ExportThread::HandOver() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waitingBytes_ < kBytesWaiting || failure_; });
    RethrowFailure();
    waitingBytes_ += filling_.text.size();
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

void ExportThread::ExportOnThread() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return !waiting_.empty() || stopping_; });
        if (stopping_) {
            return;
        }
        // The batch stays first in line until exported, so that Finish
        // waits for it.
        Batch& batch = waiting_.front();
        lock.unlock();
        std::exception_ptr failure;
        try {
            std::size_t start = 0;
            for (const std::size_t end : batch.ends) {
                exportRow_(std::string_view(batch.text).substr(start, end - start));
                start = end;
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
            spare_.push_back(std::move(done));
        }
        failure_ = failure;
        changed_.notify_all();
        if (failure_) {
            return;
        }
    }
}

}  // namespace velkoria
