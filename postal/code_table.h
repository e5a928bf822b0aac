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

// The code as a number when it is seven ASCII digits.
std::optional<std::uint32_t> SevenDigits(std::string_view code);

// The lines of each postal code in one work file. A lookup touches as few
// cache lines as can be, because every lookup goes to files no longer in the
// cache: a seven-digit code (every real one) is found among the codes that
// share its first three digits, kept as their last four in two bytes each,
// after one step through a table of where each first three begin. Other
// codes of up to seven bytes are packed with their length into one number,
// longer ones kept as text, each kind in one sorted array.
class CodeTable {
  public:
    // Records that `line` holds `code`; lines come in increasing order.
    void Add(std::string_view code, std::uint32_t line);
    // Sorts what was added; call once, after the last Add.
    void Finish();
    // The lines of `code`, in increasing order.
    std::span<const std::uint32_t> LinesOf(std::string_view code) const;
    // Every code with each of its lines: the seven-digit codes, then the
    // other short ones, then the longer ones, each kind in byte order.
    void ForEachCode(
        const std::function<void(std::string_view code, std::uint32_t line)>& visit) const;

  private:
    // Seven-digit codes: where the codes of each first three digits begin in
    // lastFour_ (one more at the end), their last four digits and their lines.
    std::vector<std::uint32_t> firstThreeStarts_;
    std::vector<std::uint16_t> lastFour_;
    std::vector<std::uint32_t> sevenDigitLines_;
    std::vector<std::uint32_t> sevenDigitCodes_;  // as numbers, until Finish
    std::vector<std::uint64_t> packedCodes_;
    std::vector<std::uint32_t> packedLines_;
    std::vector<std::string> longCodes_;
    std::vector<std::uint32_t> longLines_;
};

}  // namespace velkoria
