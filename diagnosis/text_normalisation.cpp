#include "diagnosis/text_normalisation.h"

#include "text/width_mapping.h"

namespace velkoria {
namespace {

// The mapped text ends at the first zero byte, as a zero-filled output area
// read as a C string does.
std::string_view UpToFirstZero(std::string_view text) { return text.substr(0, text.find('\0')); }

struct KanjiNumeral {
    char lead;
    char trail;
    char digit;
};

constexpr KanjiNumeral kKanjiNumerals[] = {
    {'\x81', '\x5A', '0'},  // 〇
    {'\x88', '\xEA', '1'},  // 一
    {'\x93', '\xF1', '2'},  // 二
    {'\x8E', '\x4F', '3'},  // 三
    {'\x8E', '\x6C', '4'},  // 四
    {'\x8C', '\xDC', '5'},  // 五
    {'\x98', '\x5A', '6'},  // 六
    {'\x8E', '\xB5', '7'},  // 七
    {'\x94', '\xAA', '8'},  // 八
    {'\x8B', '\xE3', '9'},  // 九
};

}  // namespace

std::string ToHalfWidth(std::string_view text) { return text::HalfWidthAnsi(UpToFirstZero(text)); }

std::string ToFullWidth(std::string_view text) { return text::FullWidthAnsi(UpToFirstZero(text)); }

void ToFullWidth(std::string_view text, std::string& out) {
    text::FullWidthAnsi(UpToFirstZero(text), out);
}

std::string KanjiNumeralsToDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    // Steps one byte past a byte that starts no numeral, so a numeral is also
    // found across the boundary of two characters.
    while (p + 1 < text.size()) {
        // Every numeral starts with a byte from 0x81 up.
        if (static_cast<unsigned char>(text[p]) < 0x81) {
            out += text[p];
            p += 1;
            continue;
        }
        char digit = 0;
        for (const KanjiNumeral& numeral : kKanjiNumerals) {
            if (text[p] == numeral.lead && text[p + 1] == numeral.trail) {
                digit = numeral.digit;
                break;
            }
        }
        if (digit != 0) {
            out += digit;
            p += 2;
        } else {
            out += text[p];
            p += 1;
        }
    }
    if (p < text.size()) {
        out += text[p];
    }
    return out;
}

std::string DigitsOnly(std::string_view text) {
    std::string out;
    for (const char c : UpToFirstZero(text)) {
        if (c >= '0' && c <= '9') {
            out += c;
        }
    }
    return out;
}

std::string PostalCodeDigits(std::string_view written) {
    return DigitsOnly(KanjiNumeralsToDigits(ToHalfWidth(written)));
}

std::string ByteToText(char byte) { return std::string(1, byte); }

}  // namespace velkoria
