#include "input/ansi_block_reader.h"

#include <cstring>

namespace velkoria {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

AnsiBlockReader::AnsiBlockReader(std::unique_ptr<platform::FileReader> file)
    : file_(std::move(file)) {}

AnsiBlockReader::AnsiBlockReader(std::unique_ptr<platform::FileReader> file,
                                 text::AnsiLineDecoder decoder)
    : file_(std::move(file)), decoder_(decoder) {}

std::optional<std::string_view> AnsiBlockReader::Next() {
    if (ended_) {
        return std::nullopt;
    }
    // What the last block did not take moves to the front.
    std::memmove(buffer_.data(), buffer_.data() + used_, filled_ - used_);
    filled_ -= used_;
    used_ = 0;
    if (buffer_.size() < filled_ + kBlockSize) {
        buffer_.resize(filled_ + kBlockSize);
    }
    const std::size_t got = file_->Read(buffer_.data() + filled_, kBlockSize);
    filled_ += got;
    bytesRead_ += got;
    // A regular file gives all that was asked for until its end.
    ended_ = got < kBlockSize;
    return decoder_.Decode(std::string_view(buffer_.data(), filled_), ended_, converted_, used_);
}

}  // namespace velkoria
