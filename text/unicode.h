#pragma once

#include <string>
#include <string_view>

namespace text {

// Malformed input becomes U+FFFD, one per undecodable unit; never throws.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace text
