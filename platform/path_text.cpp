#include "platform/path_text.h"

#include "text/cp932.h"
#include "text/unicode.h"

// File names on Linux are bytes; the desktop and the terminal read them as
// UTF-8, and so do we where a name is shown or typed. On Windows a path is
// the UTF-8 form of its UTF-16 name, so the same conversions hold there.
namespace platform {

std::u16string PathText(std::string_view path) { return text::Utf8ToUtf16(path); }

std::string PathFromText(std::u16string_view text) { return text::Utf16ToUtf8(text); }

std::string AnsiFormOfPath(std::string_view path) { return text::ToAnsi(PathText(path)); }

std::string PathFromAnsi(std::string_view ansiName) {
    return PathFromText(text::FromAnsi(ansiName));
}

}  // namespace platform
