#include "platform/wide_text_win.h"

#include <windows.h>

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

std::u16string SystemErrorText(unsigned long error) {
    wchar_t* message = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::u16string text;
    if (length != 0 && message != nullptr) {
        text.assign(message, message + length);
        ::LocalFree(message);
    }
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        text = u"Error " + text::Utf8ToUtf16(std::to_string(error)) + u".";
    }
    return text;
}

}  // namespace platform
