#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "postal/range_table.h"

namespace velkoria {

// Which range entries hold a code, found by one binary search instead of a
// test of every entry: the codes are cut into stretches over which the set
// of entries that hold them stays the same, and each stretch lists its
// entries in index order.
class RangeFinder {
  public:
    // Only when every entry has its three fields and seven-byte (packable)
    // ends; otherwise nothing, and each entry must be tested in turn.
    static std::optional<RangeFinder> For(const std::vector<PrefectureRange>& ranges);

    // The indices of the entries that hold the code whose PackedCode is
    // `packedCode`, in increasing order.
    std::span<const std::uint32_t> Holding(std::uint64_t packedCode) const;

  private:
    RangeFinder() = default;

    std::vector<std::uint64_t> starts_;  // where each stretch begins, increasing
    std::vector<std::uint32_t>
        firsts_;  // where each stretch's entries begin in entries_; one more at the end
    std::vector<std::uint32_t> entries_;
};

}  // namespace velkoria
