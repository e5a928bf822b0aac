#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

// Scanning text for the first byte of a kind, eight bytes at a time where a
// test of the whole word shows that none of them can be one.
namespace text {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;
inline constexpr std::uint64_t kEveryHighBit = 0x8080808080808080;

// Whether some byte of the word is below `limit` (at most 128).
constexpr bool HoldsByteBelow(std::uint64_t word, unsigned limit) {
    return ((word - kEveryByte * limit) & ~word & kEveryHighBit) != 0;
}

// Whether some byte of the word is `byte`.
constexpr bool HoldsByte(std::uint64_t word, unsigned char byte) {
    return HoldsByteBelow(word ^ (kEveryByte * byte), 1);
}

// Whether some byte of the word is 0x80 or above.
constexpr bool HoldsHighByte(std::uint64_t word) { return (word & kEveryHighBit) != 0; }

// The position of the first byte from `from` on for which `stops` holds,
// or the size. `mayStop` tells of a word of eight bytes whether one of them
// may stop the scan; when it says no, none may.
template <typename MayStop, typename Stops>
std::size_t ScanTo(std::string_view text, std::size_t from, MayStop mayStop, Stops stops) {
    const std::size_t n = text.size();
    std::size_t i = from;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if (!mayStop(word)) {
                i += 8;
                continue;
            }
        }
        for (const std::size_t end = std::min(n, i + 8); i < end; ++i) {
            if (stops(text[i])) {
                return i;
            }
        }
    }
    return n;
}

}  // namespace text
