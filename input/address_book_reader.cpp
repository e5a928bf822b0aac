/*
 * Turns the blocks of a file into normalised lines, on the caller's thread or, after ReadAhead, on
 * a second one. Once that thread runs, it alone uses blocks_ and normaliser_; finished blocks
 * cross to the caller through ahead_ under mutex_, and aheadReady_ tells whose turn it is. Open
 * has to succeed before ReadAhead, which otherwise starts nothing.
 */
#include "input/address_book_reader.h"

#include "input/address_book_decoder.h"

namespace velkoria {

AddressBookReader::~AddressBookReader() {
    if (reader_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock, so that the thread cannot miss it between testing its wait
            // condition and going to sleep; the join would then never return.
            stopping_ = true;
        }
        changed_.notify_all();
        reader_.join();
    }
}

bool AddressBookReader::Open(const std::string& path) {
    std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(path);
    if (!file || file->Size() == 0) {
        return false;
    }
    size_ = file->Size();
    const text::AnsiLineDecoder decoder = AddressBookDecoder(*file);
    blocks_.emplace(std::move(file), decoder);
    return true;
}

void AddressBookReader::Read(Block& block) {
    block.lines.clear();
    if (const std::optional<std::string_view> text = blocks_->Next()) {
        normaliser_.Add(*text, block.lines);
    } else {
        normaliser_.Finish(block.lines);
        block.last = true;
    }
    block.bytesRead = blocks_->BytesRead();
}

void AddressBookReader::ReadAhead() {
    if (blocks_ && !current_.last && !reader_.joinable()) {
        reader_ = std::thread([this] { ReadOnAhead(); });
    }
}

void AddressBookReader::ReadOnAhead() {
    Block block;
    for (;;) {
        std::exception_ptr failure;
        try {
            Read(block);
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return !aheadReady_ || stopping_; });
        if (stopping_) {
            return;
        }
        // The block taken last comes back to be filled again.
        std::swap(ahead_, block);
        aheadReady_ = true;
        failure_ = failure;
        // A failure ends the thread just as the last block does.
        const bool done = ahead_.last || failure;
        lock.unlock();
        changed_.notify_all();
        if (done) {
            return;
        }
    }
}

void AddressBookReader::Take(Block& block) {
    if (!reader_.joinable()) {
        Read(block);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return aheadReady_; });
    // aheadReady_ and failure_ stay set, so a further call throws again instead of waiting for a
    // thread that has ended.
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    std::swap(block, ahead_);
    aheadReady_ = false;
    lock.unlock();
    changed_.notify_all();
}

std::optional<std::string_view> AddressBookReader::NextLine() {
    // A loop, since a block may come without a line, the last one included.
    while (next_ == current_.lines.size()) {
        if (current_.last || !blocks_) {
            return std::nullopt;
        }
        Take(current_);
        next_ = 0;
    }
    const std::size_t end = current_.lines.find('\n', next_);
    const std::string_view line(current_.lines.data() + next_, end - next_);
    // With the lines "a\nbc\n", next_ goes 0, 2, 5; 5 is the size, so the next call takes another
    // block.
    next_ = end + 1;
    return line;
}

}  // namespace velkoria
