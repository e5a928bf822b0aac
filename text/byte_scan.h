#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// Scanning text for the first byte of a kind, eight bytes at a time: a word
// of eight bytes is tested whole, and where the test marks a byte, the first
// marked byte is the first one of the kind.
namespace text {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;
inline constexpr std::uint64_t kEveryHighBit = 0x8080808080808080;

// The high bit of the first byte below `limit` (at most 128) is set, and of
// no byte before it; bytes after it may be marked wrongly.
constexpr std::uint64_t BytesBelow(std::uint64_t word, unsigned limit) {
    return (word - kEveryByte * limit) & ~word & kEveryHighBit;
}

// The same for the first byte equal to `byte`.
constexpr std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char byte) {
    return BytesBelow(word ^ (kEveryByte * byte), 1);
}

// The high bit of every byte from 0x80 up.
constexpr std::uint64_t HighBytes(std::uint64_t word) { return word & kEveryHighBit; }

// The position of the first byte from `from` on for which `stops` holds, or
// the size. `marks` marks, of a word of eight bytes, the first byte that may
// stop the scan, as the functions above do; a marked byte that does not
// stop it (a zero byte among those below 33, say) is passed over.
template <typename Marks, typename Stops>
std::size_t ScanTo(std::string_view text, std::size_t from, Marks marks, Stops stops) {
    const std::size_t n = text.size();
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            const std::uint64_t marked = marks(word);
            if (marked == 0) {
                i += 8;
                continue;
            }
            i += static_cast<std::size_t>(std::countr_zero(marked)) / 8;
            if (stops(text[i])) {
                return i;
            }
            ++i;
        }
    }
    for (; i < n; ++i) {
        if (stops(text[i])) {
            return i;
        }
    }
    return n;
}

}  // namespace text
