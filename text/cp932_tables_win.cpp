#include <windows.h>

#include <memory>

#include "text/cp932_tables.h"

// The system's own code page 932, read off its conversion calls once instead
// of calling them per text. Encoding takes no best fit: a character that code
// page 932 lacks becomes "?" as everywhere else in the system, never a
// look-alike (best fit would turn "é" into "e", and "¥" into the path
// separator).
namespace text {
namespace {

constexpr UINT kCodePage = 932;

char16_t DecodeOne(const char* bytes, int length) {
    wchar_t out[2];
    if (::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, length, out, 2) != 1) {
        return 0;
    }
    return static_cast<char16_t>(out[0]);
}

// The code page 932 form of one BMP code point, as Cp932Tables::encode keeps
// it; 0 where code page 932 cannot hold it.
std::uint16_t EncodeOne(int codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
        return 0;
    }
    const wchar_t in = static_cast<wchar_t>(codePoint);
    char out[4];
    BOOL usedDefault = FALSE;
    const int length = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &in, 1, out,
                                             sizeof out, nullptr, &usedDefault);
    if (usedDefault || length < 1 || length > 2) {
        return 0;
    }
    return length == 1 ? static_cast<unsigned char>(out[0])
                       : static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                    static_cast<unsigned char>(out[1]));
}

// Single bytes that Windows decodes to characters of their own and encodes
// back; a system whose table lacks them (Wine's) gets them here, so that such
// bytes in a book come out of the export as they went in.
constexpr struct {
    unsigned char byte;
    char16_t character;
} kWindowsOwnBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

// Characters of the JIS mapping that code page 932 writes as the bytes of
// its own look-alikes: Japan Post's UTF-8 file holds them (a wave dash, a
// minus sign), and glibc's converter, and so the Linux build, takes them the
// same way. Windows reads those bytes back as its own characters.
constexpr struct {
    char16_t character;
    std::uint16_t bytes;
} kJisMappedCharacters[] = {
    {u'\u301C', 0x8160}, {u'\u2016', 0x8161}, {u'\u2212', 0x817C},
    {u'\u00A2', 0x8191}, {u'\u00A3', 0x8192}, {u'\u00AC', 0x81CA},
};

}  // namespace

std::unique_ptr<Cp932Tables> BuildCp932Tables() {
    auto t = std::make_unique<Cp932Tables>();
    for (int b = 0; b < 0x80; ++b) {
        t->single[b] = static_cast<char16_t>(b);
    }
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        t->single[b] = DecodeOne(&byte, 1);
        for (int trail = 0; trail < 0x100; ++trail) {
            const char pair[2] = {byte, static_cast<char>(trail)};
            t->pair[(b - 0x80) << 8 | trail] = trail >= 0x40 ? DecodeOne(pair, 2) : 0;
        }
    }
    t->encode[0] = 0;
    for (int cp = 1; cp < 0x10000; ++cp) {
        t->encode[cp] = cp < 0x80 ? static_cast<std::uint16_t>(cp) : EncodeOne(cp);
    }
    for (const auto& [character, bytes] : kJisMappedCharacters) {
        if (t->encode[character] == 0) {
            t->encode[character] = bytes;
        }
    }
    for (const auto& [byte, character] : kWindowsOwnBytes) {
        if (t->single[byte] == 0) {
            t->single[byte] = character;
        }
        if (t->encode[character] == 0) {
            t->encode[character] = byte;
        }
    }
    return t;
}

}  // namespace text
