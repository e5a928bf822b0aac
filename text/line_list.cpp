/*
 * Copies each line into the rest of the current block, giving up that rest for a new block when
 * the line does not fit.
 */
#include "text/line_list.h"

#include <algorithm>
#include <cstring>

namespace text {

std::string_view LineList::Add(std::string_view line) {
    if (line.size() > freeSize_) {
        const std::size_t size = std::max(line.size(), kBlockSize);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        free_ = blocks_.back().get();
        freeSize_ = size;
    }
    // An empty first line finds no block yet, and memcpy must not get a null pointer.
    if (!line.empty()) {
        std::memcpy(free_, line.data(), line.size());
    }
    const std::string_view copy(free_, line.size());
    lines_.push_back(copy);
    free_ += line.size();
    freeSize_ -= line.size();
    return copy;
}

}  // namespace text
