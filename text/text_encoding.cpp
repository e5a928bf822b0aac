/*
 * Converts whole texts and streamed chunks between UTF-8, UTF-16 and code page 932, telling the
 * encoding by the byte order mark alone. The unmarked functions do the conversion proper, while
 * DecodeText and EncodeText handle the mark around them. AnsiLineDecoder settles the encoding at
 * the start of a stream, then cuts each chunk after a line break so that no character is split
 * between calls. Its caller passes the unused tail again in front of the new bytes.
 */
#include "text/text_encoding.h"

#include "text/cp932.h"
#include "text/unicode.h"

namespace text {
namespace {

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    // Unsigned, since a negative char would spread its sign over the high byte.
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
    out.reserve(text.size() * 2);
    auto put = [&](char16_t c) {
        const char hi = static_cast<char>(c >> 8);
        const char lo = static_cast<char>(c & 0xFF);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    };
    for (char16_t c : text) {
        put(c);
    }
    return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    // substr clips to what is there, so input shorter than the mark compares unequal.
    return bytes.substr(0, mark.size()) == mark;
}

// The text of `bytes` in code page 932: `bytes` itself when they need no
// change, else `converted`.
std::string_view AnsiText(std::string_view bytes, TextEncoding encoding, std::string& converted) {
    if (encoding != TextEncoding::None && encoding != TextEncoding::Ansi) {
        converted = ToAnsi(DecodeUnmarked(bytes, encoding));
        return converted;
    }
    // Nothing is copied here: the result views the caller's bytes and lives only as long as they
    // do.
    if (IsCanonicalAnsi(bytes)) {
        return bytes;
    }
    converted = ToAnsi(FromAnsi(bytes));
    return converted;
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
    return {DecodeUnmarked(bytes.substr(ByteOrderMarkSize(encoding)), encoding), encoding};
}

std::string DecodeToAnsi(std::string bytes) {
    if (DetectEncoding(bytes) != TextEncoding::Ansi) {
        return ToAnsi(DecodeText(bytes).text);
    }
    return CanonicalAnsi(std::move(bytes));
}

std::size_t AfterLastLineBreak(std::string_view bytes, TextEncoding encoding) {
    if (encoding != TextEncoding::Utf16LE && encoding != TextEncoding::Utf16BE) {
        std::string_view text = bytes;
        // A CR at the very end may be half of a CR LF whose LF is still to come, so it is held
        // back: "a\nb\r" gives 2.
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        // Neither UTF-8 nor code page 932 uses the bytes of CR or LF inside a longer character, so
        // a plain byte search will do.
        const std::size_t at = text.find_last_of("\r\n");
        return at == std::string_view::npos ? 0 : at + 1;
    }
    const std::size_t low = encoding == TextEncoding::Utf16LE ? 0 : 1;
    // An odd last byte is half a unit and waits for its other half.
    const std::size_t units = bytes.size() & ~std::size_t{1};
    for (std::size_t end = units; end >= 2; end -= 2) {
        const char unit = bytes[end - 2 + low];
        // The high byte must be zero too: 」 is U+300D and has the low byte of a CR.
        if ((unit == '\r' || unit == '\n') && bytes[end - 1 - low] == '\0' &&
            !(unit == '\r' && end == units)) {
            return end;
        }
    }
    return 0;
}

// The given encoding serves only a stream that opens without a mark; a mark found there still
// wins.
AnsiLineDecoder AnsiLineDecoder::WithoutMarkIn(TextEncoding unmarked) {
    AnsiLineDecoder decoder;
    decoder.unmarked_ = unmarked;
    return decoder;
}

// Sets `used` to the bytes consumed, the mark included. The result views either `bytes` or
// `converted`, so both must stay unchanged while it is read. With `last` set, an unfinished line
// is taken as well.
std::string_view AnsiLineDecoder::Decode(std::string_view bytes, bool last, std::string& converted,
                                         std::size_t& used) {
    used = 0;
    if (!encoding_) {
        // Enough bytes for the longest mark, or all there are.
        if (bytes.size() < 3 && !last) {
            return {};
        }
        // Done once per stream: the same bytes in a later chunk are text, not a mark.
        encoding_ = DetectEncoding(bytes);
        used = ByteOrderMarkSize(*encoding_);
        if (used == 0) {
            encoding_ = unmarked_;
        }
    }
    const std::string_view text = bytes.substr(used);
    // For a UTF-8 mark followed by "a\nb", the cut is 2 and `used` becomes 5, leaving "b". Without
    // a break nothing is decoded, and the caller must come back with a longer chunk.
    const std::size_t cut = last ? text.size() : AfterLastLineBreak(text, *encoding_);
    used += cut;
    return AnsiText(text.substr(0, cut), *encoding_, converted);
}

std::string EncodeText(std::u16string_view text, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return "\xEF\xBB\xBF" + Utf16ToUtf8(text);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            // The mark is encoded like any other unit, so it comes out in the right byte order by
            // itself.
            return EncodeUnmarked(u"\uFEFF", encoding) + EncodeUnmarked(text, encoding);
        case TextEncoding::None:
        case TextEncoding::Ansi:
            break;
    }
    return ToAnsi(text);
}

// Zero means no mark, which AnsiLineDecoder takes as its cue to use the fallback encoding.
std::size_t ByteOrderMarkSize(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return 3;
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            return 2;
        case TextEncoding::None:
        case TextEncoding::Ansi:
            break;
    }
    return 0;
}

// UTF-16 decoding keeps a mark as U+FEFF, so callers cut it off first.
std::u16string DecodeUnmarked(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return Utf8ToUtf16(bytes);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            return DecodeUtf16(bytes, encoding == TextEncoding::Utf16BE);
        case TextEncoding::None:
        case TextEncoding::Ansi:
            break;
    }
    return FromAnsi(bytes);
}

// Adds no mark, so the result can be appended to a text already begun.
std::string EncodeUnmarked(std::u16string_view text, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return Utf16ToUtf8(text);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            return EncodeUtf16(text, encoding == TextEncoding::Utf16BE);
        case TextEncoding::None:
        case TextEncoding::Ansi:
            break;
    }
    return ToAnsi(text);
}

}  // namespace text
