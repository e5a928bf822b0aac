#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velkoria {

// Hands result rows, in order, to a thread of its own that exports them, so
// that one row is exported (and its candidates found) while the next ones are
// judged; the codes of the corrected copy go to the thread that writes it the
// same way. Rows travel in batches; a bounded amount of them waits, so a fast
// judge never holds a big book in memory.
class ExportThread {
  public:
    // Rows travel in batches of at most this many.
    static constexpr std::size_t kRowsPerBatch = 256;

    // `exportRow` runs on the thread, once per row, in the order of Add.
    explicit ExportThread(std::function<void(std::string_view row)> exportRow);
    // Stops as Stop does and waits for the thread to end.
    ~ExportThread();
    ExportThread(const ExportThread&) = delete;
    ExportThread& operator=(const ExportThread&) = delete;

    // Queues a copy of the row. Throws what `exportRow` threw for an earlier
    // row; nothing is exported after that.
    void Add(std::string_view row);
    // Returns once every row added has been exported; throws as Add does.
    // Call once, after the last row.
    void Finish();
    // Asks the thread to end once the batch it is exporting is done, without
    // exporting the batches still waiting: a run that stops early (a format
    // error, an interrupt) leaves them behind.
    void Stop();

  private:
    struct Batch {
        std::string text;
        std::vector<std::size_t> ends;  // of each row in `text`
    };

    // Queues the batch being filled, once there is room, and starts another.
    void HandOver();
    void ExportOnThread();
    void RethrowFailure();

    std::function<void(std::string_view)> exportRow_;
    Batch filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Oldest first; a deque, so that the batch being exported stays where it
    // is while more are queued behind it.
    std::deque<Batch> waiting_;
    std::size_t waitingBytes_ = 0;
    std::vector<Batch> spare_;  // exported, their storage kept for reuse
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace velkoria
