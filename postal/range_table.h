#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/text_list.h"

namespace velkoria {

// One range entry of the index, split once instead of on every lookup.
struct PrefectureRange {
    size_t fieldCount = 0;  // an entry with fewer than three fails the lookup that reaches it
    std::string low;        // code page 932
    std::string high;
    std::string prefecture;
    std::u16string foldedPrefecture;  // as tolerant matching compares it
    std::string workFilePath;
    std::optional<std::uint64_t> packedLow;  // PackedCode of low and high
    std::optional<std::uint64_t> packedHigh;

    // Whether the code lies from low to high, both included, in byte order.
    // `packedCode` is PackedCode(code), which lets the usual seven-digit
    // codes be compared as numbers.
    bool Holds(std::string_view code, std::optional<std::uint64_t> packedCode) const;
};

// The path of the work file that holds a prefecture's lines; the name is the
// prefecture's (code page 932) in the system's own form.
std::string WorkFilePath(const std::string& workFolder, std::string_view prefecture);

// The range entries as the lookup needs them. The entries are fixed once the
// index is built, so they are split once, then.
std::vector<PrefectureRange> SplitRanges(const TextList& rangeIndex, const std::string& workFolder);

}  // namespace velkoria
