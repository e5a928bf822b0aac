#include "input/postal_code_style.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velkoria {
namespace {

constexpr char16_t kPostalMark = u'〒';

// Hyphens and the long sound mark in both widths, dashes, the minus sign and
// the box-drawing line that stands in for a dash.
constexpr std::array<char16_t, 13> kSeparators = {
    u'-',      u'\uFF0D', u'\u30FC', u'\uFF70', u'\u2010', u'\u2011', u'\u2012',
    u'\u2013', u'\u2014', u'\u2015', u'\u2212', u'\uFE63', u'\u2500'};

bool IsSpace(char16_t c) { return c == u' ' || c == u'\u3000'; }
bool IsHalfDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsFullDigit(char16_t c) { return c >= u'０' && c <= u'９'; }
bool IsDigit(char16_t c) { return IsHalfDigit(c) || IsFullDigit(c); }
bool IsSeparator(char16_t c) {
    return std::find(kSeparators.begin(), kSeparators.end(), c) != kSeparators.end();
}

// How a field wrote its code, and the text around the code that stays.
struct CodeStyle {
    std::u16string_view before;  // spaces, a 〒 and spaces
    std::u16string_view after;   // spaces
    bool fullWidth = true;
    std::optional<char16_t> separator;
};

// The field's style: spaces, optionally 〒 and spaces, digits, optionally one
// separator and digits, spaces. Nothing for a field of any other form.
std::optional<CodeStyle> StyleOf(std::u16string_view field) {
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < field.size() && IsSpace(field[i])) {
            ++i;
        }
    };
    // Digits from i on; false when there are none.
    CodeStyle style;
    auto takeDigits = [&] {
        const std::size_t start = i;
        while (i < field.size() && IsDigit(field[i])) {
            style.fullWidth = style.fullWidth && IsFullDigit(field[i]);
            ++i;
        }
        return i > start;
    };
    skipSpaces();
    if (i < field.size() && field[i] == kPostalMark) {
        ++i;
        skipSpaces();
    }
    style.before = field.substr(0, i);
    if (!takeDigits()) {
        return std::nullopt;
    }
    if (i < field.size() && IsSeparator(field[i])) {
        style.separator = field[i++];
        if (!takeDigits()) {
            return std::nullopt;
        }
    }
    const std::size_t end = i;
    skipSpaces();
    if (i != field.size()) {
        return std::nullopt;
    }
    style.after = field.substr(end);
    return style;
}

}  // namespace

std::u16string StyledPostalCode(std::u16string_view field, std::string_view code) {
    const CodeStyle style = StyleOf(field).value_or(CodeStyle{{}, {}, false, u'-'});
    std::u16string out(style.before);
    for (std::size_t k = 0; k < code.size(); ++k) {
        if (k == 3 && style.separator) {
            out.push_back(*style.separator);
        }
        const char16_t digit = static_cast<char16_t>(code[k]);
        out.push_back(style.fullWidth ? static_cast<char16_t>(digit - u'0' + u'０') : digit);
    }
    out.append(style.after);
    return out;
}

}  // namespace velkoria
