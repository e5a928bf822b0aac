/*
 * Finds the lines that hold a code by keeping codes in three sorted kinds: seven digits, other
 * codes of up to seven bytes, and longer ones. Add and LinesOf test the kinds in the same order,
 * so a code is sought where it was put. Finish sorts each kind and splits the seven-digit numbers
 * into a table of starts and a list of last fours, which LinesOf and ForEachCode read.
 */
#include "postal/code_table.h"

#include <algorithm>
#include <numeric>

namespace velkoria {

// The bytes fill the number from the top, padded with zeros, and the length takes the lowest byte:
// "12" becomes 0x3132000000000002. The length tells "123" from "123" with a zero byte after it and
// puts the shorter first.
std::optional<std::uint64_t> PackedCode(std::string_view code) {
    constexpr size_t kLongestPacked = 7;
    if (code.size() > kLongestPacked) {
        return std::nullopt;
    }
    std::uint64_t key = 0;
    for (size_t i = 0; i < kLongestPacked; ++i) {
        // Unsigned, so that bytes from 0x80 up sort after ASCII and do not spread sign bits over
        // the key.
        key = key << 8 | (i < code.size() ? static_cast<unsigned char>(code[i]) : 0u);
    }
    return key << 8 | code.size();
}

std::optional<std::uint32_t> SevenDigits(std::string_view code) {
    if (code.size() != 7) {
        return std::nullopt;
    }
    // Leading zeros vanish here, 0600000 giving 600000, but the fixed length keeps two codes from
    // sharing a number.
    std::uint32_t value = 0;
    for (const char c : code) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

namespace {

// Sorts keys and their lines together, by key and then by line.
template <typename Key>
void SortTogether(std::vector<Key>& keys, std::vector<std::uint32_t>& lines) {
    // Sorting positions lets both lists be rearranged alike. Equal keys stay in the order added,
    // which is by line because lines come in increasing order.
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<Key> sortedKeys;
    std::vector<std::uint32_t> sortedLines;
    sortedKeys.reserve(keys.size());
    sortedLines.reserve(keys.size());
    for (const std::uint32_t i : order) {
        sortedKeys.push_back(std::move(keys[i]));
        sortedLines.push_back(lines[i]);
    }
    keys.swap(sortedKeys);
    lines.swap(sortedLines);
}

constexpr std::uint32_t kFirstThreeCount = 1000;
constexpr std::uint32_t kLastFourCount = 10000;

template <typename Key, typename Probe>
std::span<const std::uint32_t> Range(const std::vector<Key>& keys,
                                     const std::vector<std::uint32_t>& lines, const Probe& probe) {
    const auto [first, last] = std::equal_range(keys.begin(), keys.end(), probe);
    return std::span<const std::uint32_t>(lines).subspan(static_cast<size_t>(first - keys.begin()),
                                                         static_cast<size_t>(last - first));
}

}  // namespace

void CodeTable::Add(std::string_view code, std::uint32_t line) {
    if (const std::optional<std::uint32_t> number = SevenDigits(code)) {
        sevenDigitCodes_.push_back(*number);
        sevenDigitLines_.push_back(line);
    } else if (const std::optional<std::uint64_t> key = PackedCode(code)) {
        packedCodes_.push_back(*key);
        packedLines_.push_back(line);
    } else {
        longCodes_.emplace_back(code);
        longLines_.push_back(line);
    }
}

void CodeTable::Finish() {
    SortTogether(sevenDigitCodes_, sevenDigitLines_);
    firstThreeStarts_.assign(kFirstThreeCount + 1, 0);
    lastFour_.clear();
    lastFour_.reserve(sevenDigitCodes_.size());
    for (const std::uint32_t code : sevenDigitCodes_) {
        // Each code is counted one slot past its group, so the running sum below turns counts into
        // starts: two codes in group 100 and one in 101, with none before, give starts 0, 2 and 3
        // for groups 100 to 102.
        ++firstThreeStarts_[code / kLastFourCount + 1];
        lastFour_.push_back(static_cast<std::uint16_t>(code % kLastFourCount));
    }
    for (std::uint32_t first = 0; first < kFirstThreeCount; ++first) {
        firstThreeStarts_[first + 1] += firstThreeStarts_[first];
    }
    sevenDigitCodes_ = {};
    SortTogether(packedCodes_, packedLines_);
    SortTogether(longCodes_, longLines_);
}

void CodeTable::ForEachCode(
    const std::function<void(std::string_view code, std::uint32_t line)>& visit) const {
    // The view passed for a code of up to seven bytes points here and is overwritten by the next
    // one, so a visitor that keeps the code must copy it.
    char bytes[8];
    for (std::uint32_t first = 0; first + 1 < firstThreeStarts_.size(); ++first) {
        for (std::uint32_t i = firstThreeStarts_[first]; i < firstThreeStarts_[first + 1]; ++i) {
            std::uint32_t number = first * kLastFourCount + lastFour_[i];
            // Written from the last digit back, which restores leading zeros: group 60 with last
            // four 0 gives 600000, then 0600000.
            for (size_t b = 7; b-- > 0; number /= 10) {
                bytes[b] = static_cast<char>('0' + number % 10);
            }
            visit(std::string_view(bytes, 7), sevenDigitLines_[i]);
        }
    }
    for (size_t i = 0; i < packedCodes_.size(); ++i) {
        const std::uint64_t key = packedCodes_[i];
        const size_t length = key & 0xFF;
        for (size_t b = 0; b < length; ++b) {
            bytes[b] = static_cast<char>(key >> (56 - 8 * b) & 0xFF);
        }
        visit(std::string_view(bytes, length), packedLines_[i]);
    }
    for (size_t i = 0; i < longCodes_.size(); ++i) {
        visit(longCodes_[i], longLines_[i]);
    }
}

std::span<const std::uint32_t> CodeTable::LinesOf(std::string_view code) const {
    if (const std::optional<std::uint32_t> number = SevenDigits(code)) {
        // Before Finish there are no groups to step through.
        if (firstThreeStarts_.empty()) {
            return {};
        }
        const std::uint32_t first = *number / kLastFourCount;
        const auto begin = lastFour_.begin() + firstThreeStarts_[first];
        const auto end = lastFour_.begin() + firstThreeStarts_[first + 1];
        // Within one group the last fours ascend, because the whole numbers were sorted before
        // they were split.
        const auto [from, to] =
            std::equal_range(begin, end, static_cast<std::uint16_t>(*number % kLastFourCount));
        return std::span<const std::uint32_t>(sevenDigitLines_)
            .subspan(static_cast<size_t>(from - lastFour_.begin()), static_cast<size_t>(to - from));
    }
    if (const std::optional<std::uint64_t> key = PackedCode(code)) {
        return Range(packedCodes_, packedLines_, *key);
    }
    return Range(longCodes_, longLines_, code);
}

}  // namespace velkoria
