#include "text/cp932.h"

#include "text/cp932_tables.h"

namespace text {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

}  // namespace

std::u16string FromAnsi(std::string_view ansi) {
    const Cp932Tables& t = Cp932TablesInstance();
    std::u16string out;
    out.resize(ansi.size());
    size_t o = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(ansi.data());
    const size_t n = ansi.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out[o++] = b;
        } else if (IsAnsiLeadByte(b)) {
            char16_t c = 0;
            if (i + 1 < n && IsAnsiTrailByte(s[i + 1])) {
                c = t.pair[(b - 0x80) << 8 | s[i + 1]];
            }
            if (c != 0) {
                out[o++] = c;
                ++i;
            } else {
                out[o++] = kReplacement;
            }
        } else {
            const char16_t c = t.single[b];
            out[o++] = c != 0 ? c : kReplacement;
        }
    }
    out.resize(o);
    return out;
}

void ToAnsi(std::u16string_view text, std::string& out) {
    const Cp932Tables& t = Cp932TablesInstance();
    out.resize(text.size() * 2);
    size_t o = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out[o++] = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;  // one character outside the BMP, one "?"
            out[o++] = '?';
            continue;
        }
        const std::uint16_t code = t.encode[c];
        if (code == 0) {
            out[o++] = '?';
        } else if (code < 0x100) {
            out[o++] = static_cast<char>(code);
        } else {
            out[o++] = static_cast<char>(code >> 8);
            out[o++] = static_cast<char>(code & 0xFF);
        }
    }
    out.resize(o);
}

std::string ToAnsi(std::u16string_view text) {
    std::string out;
    ToAnsi(text, out);
    return out;
}

std::string CanonicalAnsi(std::string bytes) {
    const Cp932Tables& t = Cp932TablesInstance();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            continue;
        }
        if (IsAnsiLeadByte(b)) {
            if (i + 1 < n && IsAnsiTrailByte(s[i + 1])) {
                const char16_t c = t.pair[(b - 0x80) << 8 | s[i + 1]];
                if (c != 0 && t.encode[c] == (b << 8 | s[i + 1])) {
                    ++i;
                    continue;
                }
            }
        } else if (t.single[b] != 0 && t.encode[t.single[b]] == b) {
            continue;
        }
        return ToAnsi(FromAnsi(bytes));
    }
    return bytes;
}

}  // namespace text
