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
//
// What a row needs before its export and does not depend on the rows before
// it (the candidates of a problem row) may be prepared ahead, a batch at a
// time, once every row is added: the caller's thread, waiting in Finish,
// prepares the batches behind the one being exported, and the export's
// thread, while the batch it is to export next is being prepared, prepares
// the next that waits, so that the rows still waiting at the end of a run are
// worked on by two threads. A batch that the export reaches unprepared goes
// as it is, and `exportRow` finds what its rows need.
class ExportThread {
  public:
    // Rows travel in batches of at most this many.
    static constexpr std::size_t kRowsPerBatch = 256;

    // What a row gets before its export; runs in Finish, and on the export's
    // thread once Finish has begun.
    using Prepare = std::function<std::string(std::string_view row)>;
    // Exports a row with what was prepared for it (empty for a row that was
    // not); runs on the export's thread, once per row, in the order of Add.
    using ExportRow = std::function<void(std::string_view row, std::string_view prepared)>;

    explicit ExportThread(std::function<void(std::string_view row)> exportRow);
    ExportThread(ExportRow exportRow, Prepare prepare);
    // Stops as Stop does and waits for the thread to end.
    ~ExportThread();
    ExportThread(const ExportThread&) = delete;
    ExportThread& operator=(const ExportThread&) = delete;

    // Queues a copy of the row; one worth preparing may be prepared ahead of
    // its export. Throws what `exportRow` or `prepare` threw for an earlier
    // row; nothing is exported after that.
    void Add(std::string_view row, bool worthPreparing = false);
    // Returns once every row added has been exported, preparing rows
    // meanwhile; throws as Add does. Call once, after the last row.
    void Finish();
    // Asks the thread to end once the batch it is in is done, without
    // exporting the batches still waiting: a run that stops early (a format
    // error, an interrupt) leaves them behind.
    void Stop();

  private:
    enum class State { Waiting, Preparing, Ready };

    struct Batch {
        std::string text;
        std::vector<std::size_t> ends;  // of each row in `text`
        std::vector<bool> worth;        // of each row: worth preparing
        std::vector<std::string> prepared;
        State state = State::Waiting;
        // What preparing the row at `failedRow` threw; the rows before it
        // are exported first.
        std::exception_ptr failure;
        std::size_t failedRow = 0;

        std::string_view Row(std::size_t i) const;
    };

    // Queues the batch being filled, once there is room, and starts another.
    void HandOver();
    void ExportOnThread();
    // The first batch that waits to be prepared, or none.
    Batch* NextToPrepare();
    // Prepares the batch, the lock given up meanwhile.
    void PrepareBatch(Batch& batch, std::unique_lock<std::mutex>& lock);
    void ExportBatch(Batch& batch, std::unique_lock<std::mutex>& lock);
    void RethrowFailure();

    ExportRow exportRow_;
    Prepare prepare_;
    Batch filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Oldest first; a deque, so that the batches being prepared or exported
    // stay where they are while more are queued behind them.
    std::deque<Batch> waiting_;
    std::size_t waitingBytes_ = 0;
    std::vector<Batch> spare_;  // exported, their storage kept for reuse
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace velkoria
