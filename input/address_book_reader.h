#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "input/ansi_block_reader.h"
#include "input/record_line_normaliser.h"

namespace velkoria {

// Reads an address book file block by block into the normalised record lines
// that LoadAddressBook takes in, so that a big book is never held whole.
class AddressBookReader {
  public:
    // Opens the file when it passes ProbeCsvFile; false otherwise.
    bool Open(const std::string& ansiPath);

    // The next record line, valid until the next call; nothing after the
    // last. Throws EFOpenError when the file cannot be read.
    std::optional<std::string_view> NextLine();

    // How much of the file has been read, and its size when it was opened.
    std::uint64_t BytesRead() const { return blocks_ ? blocks_->BytesRead() : 0; }
    std::uint64_t Size() const { return blocks_ ? blocks_->Size() : 0; }

  private:
    std::optional<AnsiBlockReader> blocks_;
    RecordLineNormaliser normaliser_;
    // The lines of the block read last, each followed by an LF.
    std::string lines_;
    std::size_t next_ = 0;
    bool ended_ = false;
};

}  // namespace velkoria
