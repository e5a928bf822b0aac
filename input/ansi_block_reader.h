#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"
#include "text/text_encoding.h"

namespace velkoria {

// A text file read a block at a time as code page 932 text of whole lines,
// as LoadLines reads it and ToAnsi then writes it, so that a big file is
// never held whole. What a block ends with short of a whole line waits at
// the front of the buffer for the next block; nothing else is copied.
class AnsiBlockReader {
  public:
    explicit AnsiBlockReader(std::unique_ptr<platform::FileReader> file);
    // A file decoded by `decoder`'s rule, say one whose encoding is known
    // whatever its first bytes look like.
    AnsiBlockReader(std::unique_ptr<platform::FileReader> file, text::AnsiLineDecoder decoder);

    // The text of the whole lines of the next block, each with its whole
    // line break (the last block: all that is left), valid until the next
    // call; nothing once the file has been read. Throws EFOpenError.
    std::optional<std::string_view> Next();

    // How much of the file has been read, and its size when it was opened.
    std::uint64_t BytesRead() const { return bytesRead_; }
    std::uint64_t Size() const { return file_->Size(); }

  private:
    std::unique_ptr<platform::FileReader> file_;
    text::AnsiLineDecoder decoder_;
    std::string buffer_;  // its size is its room; filled_ of it hold bytes
    std::size_t filled_ = 0;
    std::size_t used_ = 0;  // what the last block took, to go at the next call
    std::string converted_;
    std::uint64_t bytesRead_ = 0;
    bool ended_ = false;
};

}  // namespace velkoria
