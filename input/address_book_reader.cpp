#include "input/address_book_reader.h"

namespace velkoria {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

bool AddressBookReader::Open(const std::string& ansiPath) {
    file_ = platform::FileReader::Open(ansiPath);
    if (file_ && file_->Size() == 0) {
        file_.reset();
    }
    return file_ != nullptr;
}

void AddressBookReader::ReadBlock() {
    file_->Read(bytes_, kBlockSize);
    bytesRead_ += bytes_.size();
    // A regular file gives all that was asked for until its end.
    const bool last = bytes_.size() < kBlockSize;
    text_.clear();
    decoder_.Decode(bytes_, last, text_);
    lines_.clear();
    next_ = 0;
    normaliser_.Add(text_, lines_);
    if (last) {
        normaliser_.Finish(lines_);
        ended_ = true;
    }
}

std::optional<std::string_view> AddressBookReader::NextLine() {
    while (next_ == lines_.size()) {
        if (ended_ || !file_) {
            return std::nullopt;
        }
        ReadBlock();
    }
    const std::size_t end = lines_.find('\n', next_);
    const std::string_view line(lines_.data() + next_, end - next_);
    next_ = end + 1;
    return line;
}

}  // namespace velkoria
