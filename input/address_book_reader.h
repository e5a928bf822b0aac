#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "input/ansi_block_reader.h"
#include "input/record_line_normaliser.h"

namespace velkoria {

// Reads an address book file block by block into the normalised record lines
// that LoadAddressBook takes in, so that a big book is never held whole. On
// request it reads, decodes and normalises the next block on a thread of its
// own while the caller works on the lines of the one before: the lines and
// their order are the same either way.
class AddressBookReader {
  public:
    AddressBookReader() = default;
    ~AddressBookReader();
    AddressBookReader(const AddressBookReader&) = delete;
    AddressBookReader& operator=(const AddressBookReader&) = delete;

    // Opens the file when it passes ProbeCsvFile; false otherwise. Throws
    // EFOpenError when the file cannot be read (AddressBookDecoder).
    bool Open(const std::string& path);

    // From now on, reads ahead on a thread of its own. The thread starts
    // with the signal mask of the calling thread.
    void ReadAhead();

    // The next record line, valid until the next call; nothing after the
    // last. Throws EFOpenError when the file cannot be read.
    std::optional<std::string_view> NextLine();

    // How much of the file the lines handed out so far come from, and the
    // file's size when it was opened.
    std::uint64_t BytesRead() const { return current_.bytesRead; }
    std::uint64_t Size() const { return size_; }

  private:
    // The lines of one block, each followed by an LF.
    struct Block {
        std::string lines;
        std::uint64_t bytesRead = 0;
        bool last = false;
    };

    void Read(Block& block);
    void Take(Block& block);
    void ReadOnAhead();

    std::optional<AnsiBlockReader> blocks_;
    RecordLineNormaliser normaliser_;
    std::uint64_t size_ = 0;
    Block current_;
    std::size_t next_ = 0;

    // Reading ahead: the block read next waits in `ahead_` until taken.
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Block ahead_;
    bool aheadReady_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

}  // namespace velkoria
