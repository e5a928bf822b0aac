#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "input/record_line_normaliser.h"
#include "platform/file_reader.h"
#include "text/text_encoding.h"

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
    std::uint64_t BytesRead() const { return bytesRead_; }
    std::uint64_t Size() const { return file_ ? file_->Size() : 0; }

  private:
    void ReadBlock();

    std::unique_ptr<platform::FileReader> file_;
    text::AnsiLineDecoder decoder_;
    RecordLineNormaliser normaliser_;
    std::string bytes_;
    std::string text_;
    // The lines of the block read last, each followed by an LF.
    std::string lines_;
    std::size_t next_ = 0;
    std::uint64_t bytesRead_ = 0;
    bool ended_ = false;
};

}  // namespace velkoria
