#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkoria {

// A code of up to seven bytes packed with its length into one number; two
// packed codes order as their bytes do. Nothing for a longer code.
std::optional<std::uint64_t> PackedCode(std::string_view code);

// The lines of each postal code in one work file. A code of up to seven bytes
// (every real one) is packed with its length into one number, and the numbers
// are kept sorted in one compact array: a lookup is a binary search that
// touches few cache lines, where a node-based map would miss the cache for
// every file it asks. Longer codes are kept as text.
class CodeTable {
  public:
    // Records that `line` holds `code`; lines come in increasing order.
    void Add(std::string_view code, std::uint32_t line);
    // Sorts what was added; call once, after the last Add.
    void Finish();
    // The lines of `code`, in increasing order.
    std::span<const std::uint32_t> LinesOf(std::string_view code) const;
    // Every code with each of its lines, codes in byte order.
    void ForEachCode(
        const std::function<void(std::string_view code, std::uint32_t line)>& visit) const;

  private:
    std::vector<std::uint64_t> packedCodes_;
    std::vector<std::uint32_t> packedLines_;
    std::vector<std::string> longCodes_;
    std::vector<std::uint32_t> longLines_;
};

}  // namespace velkoria
