#pragma once

#include <string>
#include <string_view>

// Code page 932 ("ANSI" text on the machines the system serves) and UTF-16,
// with Windows' mapping. Characters that code page 932 cannot hold become
// "?" one per character; bytes that do not decode become U+FFFD one each.
namespace text {

std::u16string FromAnsi(std::string_view ansi);
std::string ToAnsi(std::u16string_view text);
// The same into `out`, whose storage a loop over many texts reuses.
void ToAnsi(std::u16string_view text, std::string& out);

// ToAnsi(FromAnsi(bytes)): the bytes a round trip through UTF-16 gives, so
// that undecodable bytes and second codes of one character read as they
// would after decoding. Returns `bytes` itself, unread twice, when nothing
// changes, which is the rule for real text.
std::string CanonicalAnsi(std::string bytes);
// Whether CanonicalAnsi would give the bytes back unchanged.
bool IsCanonicalAnsi(std::string_view bytes);

// A byte that starts a two-byte character.
constexpr bool IsAnsiLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A byte that may follow a lead byte as the second byte of its character.
constexpr bool IsAnsiTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The bytes of the character at byte `at` of the text: 2 for a lead byte
// with a byte after it, else 1.
constexpr size_t AnsiCharacterLength(std::string_view ansi, size_t at) {
    return IsAnsiLeadByte(static_cast<unsigned char>(ansi[at])) && at + 1 < ansi.size() ? 2 : 1;
}

}  // namespace text
