#pragma once

#include <string>
#include <string_view>

namespace text {

// Malformed input becomes U+FFFD, one per undecodable unit; never throws.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The number in decimal digits, as messages tell counts: "1802".
std::u16string DecimalText(unsigned long long value);

}  // namespace text
