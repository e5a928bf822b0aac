/*
 * Turns dotted text into numbers once, so that ordering, and equality built on it, goes by value:
 * 1.10 comes after 1.9, and 1.02 equals 1.2 though their texts differ.
 */
#include "tidewatch/edition.h"

namespace tidewatch {
namespace {

// Nine digits reach at most 999999999, which fits a 32-bit unsigned, so the multiplication in
// Parse cannot wrap.
constexpr size_t kMostDigits = 9;
// The edition names a folder, "velkoria-<edition>", which must stay a short
// name on every file system.
constexpr size_t kMostNumbers = 8;

}  // namespace

std::optional<Edition> Edition::Parse(std::string_view text) {
    Edition edition;
    edition.text_ = std::string(text);
    size_t digits = 0;
    unsigned number = 0;
    // Runs one step past the text, so that its end closes the last number as a dot does; an empty
    // number, as in "1." or "1..2", is refused.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            if (digits == 0 || edition.numbers_.size() == kMostNumbers) {
                return std::nullopt;
            }
            edition.numbers_.push_back(number);
            digits = 0;
            number = 0;
        } else if (text[i] >= '0' && text[i] <= '9' && digits < kMostDigits) {
            number = number * 10 + static_cast<unsigned>(text[i] - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    return edition;
}

std::strong_ordering Edition::operator<=>(const Edition& other) const {
    const size_t count = std::max(numbers_.size(), other.numbers_.size());
    for (size_t i = 0; i < count; ++i) {
        const unsigned mine = i < numbers_.size() ? numbers_[i] : 0;
        const unsigned theirs = i < other.numbers_.size() ? other.numbers_[i] : 0;
        if (mine != theirs) {
            return mine <=> theirs;
        }
    }
    return std::strong_ordering::equal;
}

}  // namespace tidewatch
