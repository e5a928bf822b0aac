#include "input/address_book_reader.h"

namespace velkoria {

bool AddressBookReader::Open(const std::string& ansiPath) {
    std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(ansiPath);
    if (!file || file->Size() == 0) {
        return false;
    }
    blocks_.emplace(std::move(file));
    return true;
}

std::optional<std::string_view> AddressBookReader::NextLine() {
    while (next_ == lines_.size()) {
        if (ended_ || !blocks_) {
            return std::nullopt;
        }
        lines_.clear();
        next_ = 0;
        if (const std::optional<std::string_view> text = blocks_->Next()) {
            normaliser_.Add(*text, lines_);
        } else {
            normaliser_.Finish(lines_);
            ended_ = true;
        }
    }
    const std::size_t end = lines_.find('\n', next_);
    const std::string_view line(lines_.data() + next_, end - next_);
    next_ = end + 1;
    return line;
}

}  // namespace velkoria
