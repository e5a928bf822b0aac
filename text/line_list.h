#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Many short lines of bytes held in a few large blocks, for a book of a
// million records: a line costs its bytes and one view, never a string of
// its own. A line once added never moves, so a view of it stays valid for
// the list's lifetime, moves of the list included.
namespace text {

class LineList {
  public:
    // Bytes a block holds; a longer line gets a block of its own.
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    LineList() = default;
    LineList(LineList&&) noexcept = default;
    LineList& operator=(LineList&&) noexcept = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    // Appends a copy of `line` and returns the copy.
    std::string_view Add(std::string_view line);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t index) const { return lines_[index]; }
    std::string_view front() const { return lines_.front(); }

  private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;  // the unused rest of the last block
    std::size_t freeSize_ = 0;
    std::vector<std::string_view> lines_;
};

}  // namespace text
