/*
 * Builds a column's label from its first-line field, deciding by UTF-16 length whether to cut it
 * and by code page 932 bytes where, so 12 kanji stay whole but 13 shrink to 6.
 */
#include "input/column_label.h"

#include "text/cp932.h"

namespace velkoria {
namespace {

constexpr std::size_t kNumberedFieldLimit = 12;
constexpr std::size_t kHeaderFieldLimit = 16;

// Whole characters from the start until `limit` bytes are reached or passed,
// so a two-byte character across the limit is kept.
std::u16string CutAtBytes(std::u16string_view field, std::size_t limit) {
    const std::string ansi = text::ToAnsi(field);
    std::size_t length = 0;
    // The length may end one past the limit: eleven letters and a kanji stop at 13 for a limit of
    // 12.
    while (length < limit && length < ansi.size()) {
        length += text::IsAnsiLeadByte(static_cast<unsigned char>(ansi[length])) ? 2U : 1U;
    }
    return text::FromAnsi(std::string_view(ansi).substr(0, length));
}

std::u16string Number(int column) {
    // Decimal digits are ASCII, so widening each char gives valid UTF-16.
    const std::string digits = std::to_string(column);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string ColumnLabel(int column, std::u16string_view field, bool headerOption) {
    if (headerOption) {
        // No number is added here, so all empty header fields share one label.
        if (field.empty()) {
            return u"※空白";
        }
        if (field.size() <= kHeaderFieldLimit) {
            return std::u16string(field);
        }
        return CutAtBytes(field, kHeaderFieldLimit) + u"...";
    }
    if (field.empty()) {
        return Number(column) + u"列目（※空白）";
    }
    if (field.size() <= kNumberedFieldLimit) {
        return Number(column) + u"列目（" + std::u16string(field) + u"）";
    }
    return Number(column) + u"列目（" + CutAtBytes(field, kNumberedFieldLimit) + u"...）";
}

}  // namespace velkoria
