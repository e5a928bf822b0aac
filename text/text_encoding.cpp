#include "text/text_encoding.h"

#include "text/cp932.h"
#include "text/unicode.h"

namespace text {
namespace {

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        out.push_back(bigEndian ? static_cast<char16_t>(s[i] << 8 | s[i + 1])
                                : static_cast<char16_t>(s[i + 1] << 8 | s[i]));
    }
    if (i < bytes.size()) {
        out.push_back(u'\uFFFD');  // a dangling odd byte
    }
    return out;
}

std::string EncodeUtf16(std::u16string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2 + 2);
    const char16_t mark = u'\uFEFF';
    auto put = [&](char16_t c) {
        const char hi = static_cast<char>(c >> 8);
        const char lo = static_cast<char>(c & 0xFF);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    };
    put(mark);
    for (char16_t c : text) {
        put(c);
    }
    return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        return TextEncoding::Utf8;
    }
    if (StartsWith(bytes, "\xFF\xFE")) {
        return TextEncoding::Utf16LE;
    }
    if (StartsWith(bytes, "\xFE\xFF")) {
        return TextEncoding::Utf16BE;
    }
    return TextEncoding::Ansi;
}

DecodedText DecodeText(std::string_view bytes) {
    const TextEncoding encoding = DetectEncoding(bytes);
    switch (encoding) {
        case TextEncoding::Utf8:
            return {Utf8ToUtf16(bytes.substr(3)), encoding};
        case TextEncoding::Utf16LE:
            return {DecodeUtf16(bytes.substr(2), false), encoding};
        case TextEncoding::Utf16BE:
            return {DecodeUtf16(bytes.substr(2), true), encoding};
        case TextEncoding::None:
        case TextEncoding::Ansi:
            break;
    }
    return {FromAnsi(bytes), TextEncoding::Ansi};
}

std::string DecodeToAnsi(std::string bytes) {
    if (DetectEncoding(bytes) != TextEncoding::Ansi) {
        return ToAnsi(DecodeText(bytes).text);
    }
    return CanonicalAnsi(std::move(bytes));
}

std::string EncodeText(std::u16string_view text, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return "\xEF\xBB\xBF" + Utf16ToUtf8(text);
        case TextEncoding::Utf16LE:
            return EncodeUtf16(text, false);
        case TextEncoding::Utf16BE:
            return EncodeUtf16(text, true);
        case TextEncoding::None:
        case TextEncoding::Ansi:
            break;
    }
    return ToAnsi(text);
}

}  // namespace text
