/*
 * Numbers lines by content through linear probing over a power-of-two table whose entries point
 * back into the line list, so each text is stored and compared only there.
 */
#include "text/distinct_lines.h"

#include <algorithm>
#include <functional>

namespace text {

std::uint32_t DistinctLines::Add(std::string_view line) {
    // Makes room before probing, even for a known line: with 1024 slots, 512 lines held trigger
    // growth. A free slot therefore exists, and it ends the probe below.
    if ((lines_.size() + 1) * 2 > slots_.size()) {
        Rehash(std::max<std::size_t>(1024, slots_.size() * 2));
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>()(line) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) {
            lines_.Add(line);
            slots_[slot] = static_cast<std::uint32_t>(lines_.size());
            return slots_[slot] - 1;
        }
        if (lines_[slots_[slot] - 1] == line) {
            return slots_[slot] - 1;
        }
    }
}

void DistinctLines::StopAdding() { slots_ = {}; }

void DistinctLines::Rehash(std::size_t slotCount) {
    // After StopAdding the request is only 1024: 5002 lines need 10006 slots, so this doubles to
    // 16384.
    while (slotCount < lines_.size() * 2 + 2) {
        slotCount *= 2;
    }
    slots_.assign(slotCount, 0);
    const std::size_t mask = slotCount - 1;
    for (std::size_t number = 0; number < lines_.size(); ++number) {
        std::size_t slot = std::hash<std::string_view>()(lines_[number]) & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = static_cast<std::uint32_t>(number + 1);
    }
}

}  // namespace text
