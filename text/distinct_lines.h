#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/line_list.h"

// Each distinct line once, numbered in the order first seen: for a million
// result rows that share a few hundred thousand texts. The look-up table is
// open addressing over the numbers, a few bytes a line, and can be freed
// once no more lines come.
namespace text {

class DistinctLines {
  public:
    // The number of `line`, added if it is new.
    std::uint32_t Add(std::string_view line);
    // Frees the look-up table; a later Add builds it again.
    void StopAdding();

    std::size_t size() const { return lines_.size(); }
    std::string_view operator[](std::size_t number) const { return lines_[number]; }

  private:
    void Rehash(std::size_t slotCount);

    LineList lines_;
    // A line's number plus one, or 0 for a free slot; never more than half full.
    std::vector<std::uint32_t> slots_;
};

}  // namespace text
