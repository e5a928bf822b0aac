#include "text/cp932.h"

#include <bitset>

#include "text/byte_scan.h"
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

namespace {

// Which bytes and byte pairs a round trip through UTF-16 gives back as they
// were: the decoding table's pairs that the encoding table writes the same.
struct CanonicalCodes {
    // A byte that is a canonical character by itself (ASCII included).
    bool single[256];
    std::bitset<128 * 256> pair;  // indexed like Cp932Tables::pair
};

const CanonicalCodes& Canonical() {
    static const CanonicalCodes codes = [] {
        const Cp932Tables& t = Cp932TablesInstance();
        CanonicalCodes c{};
        for (unsigned b = 0; b < 0x100; ++b) {
            c.single[b] = b < 0x80 || (!IsAnsiLeadByte(static_cast<unsigned char>(b)) &&
                                       t.single[b] != 0 && t.encode[t.single[b]] == b);
        }
        for (unsigned i = 0; i < 128 * 256; ++i) {
            const unsigned code = ((i >> 8) + 0x80) << 8 | (i & 0xFF);
            const char16_t c16 = t.pair[i];
            c.pair[i] = IsAnsiLeadByte(static_cast<unsigned char>(code >> 8)) &&
                        IsAnsiTrailByte(static_cast<unsigned char>(code & 0xFF)) && c16 != 0 &&
                        t.encode[c16] == code;
        }
        return c;
    }();
    return codes;
}

}  // namespace

bool IsCanonicalAnsi(std::string_view bytes) {
    const CanonicalCodes& c = Canonical();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        // Between the characters of an address the ASCII runs are short: a
        // byte at a time costs less than setting up a wider scan for each.
        if (b < 0x80 || c.single[b]) {
            ++i;
        } else if (i + 1 < n && c.pair[static_cast<size_t>(b - 0x80) << 8 | s[i + 1]]) {
            // Only a lead byte has pairs.
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::string CanonicalAnsi(std::string bytes) {
    if (IsCanonicalAnsi(bytes)) {
        return bytes;
    }
    return ToAnsi(FromAnsi(bytes));
}

}  // namespace text
