/*
 * Turns the range entries into sorted boundaries once, so that the entries of a code are a slice
 * of one flat array. Building tests every entry against every stretch; a query needs only the
 * binary search.
 */
#include "postal/range_finder.h"

#include <algorithm>

namespace velkoria {

std::optional<RangeFinder> RangeFinder::For(const std::vector<PrefectureRange>& ranges) {
    RangeFinder finder;
    for (const PrefectureRange& range : ranges) {
        if (range.fieldCount < 3 || !range.packedLow || !range.packedHigh) {
            return std::nullopt;
        }
        finder.starts_.push_back(*range.packedLow);
        // A stretch also begins just past an included end: 10 to 19 and 15 to 29 give the starts
        // 10, 15, 20 and 30.
        finder.starts_.push_back(*range.packedHigh + 1);
    }
    std::sort(finder.starts_.begin(), finder.starts_.end());
    finder.starts_.erase(std::unique(finder.starts_.begin(), finder.starts_.end()),
                         finder.starts_.end());
    // No entry begins or ends inside a stretch, so testing its first value settles the whole of
    // it.
    for (const std::uint64_t start : finder.starts_) {
        finder.firsts_.push_back(static_cast<std::uint32_t>(finder.entries_.size()));
        for (std::uint32_t r = 0; r < ranges.size(); ++r) {
            if (*ranges[r].packedLow <= start && start <= *ranges[r].packedHigh) {
                finder.entries_.push_back(r);
            }
        }
    }
    // This closes the last stretch, so Holding can read one past any stretch.
    finder.firsts_.push_back(static_cast<std::uint32_t>(finder.entries_.size()));
    return finder;
}

std::span<const std::uint32_t> RangeFinder::Holding(std::uint64_t packedCode) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), packedCode);
    if (after == starts_.begin()) {
        return {};
    }
    // With those starts, 17 stops at 20, so its stretch is the one from 15.
    const auto stretch = static_cast<std::size_t>(after - starts_.begin() - 1);
    return std::span<const std::uint32_t>(entries_).subspan(
        firsts_[stretch], firsts_[stretch + 1] - firsts_[stretch]);
}

}  // namespace velkoria
