#include "platform/wide_text_win.h"

#include "text/unicode.h"

namespace platform {

// wchar_t is a UTF-16 unit on Windows, so the two kinds of strings hold the
// same units.
std::wstring WideText(std::string_view utf8) {
    const std::u16string utf16 = text::Utf8ToUtf16(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string Utf8Text(std::wstring_view wide) {
    return text::Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace platform
