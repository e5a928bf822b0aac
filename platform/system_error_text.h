#pragma once

#include <string>

namespace platform {

// A system error as a Japanese user can act on it: what happened, in
// Japanese, with the system's own text after it in parentheses, as in
// "ディスクの空き容量が足りません（No space left on device）". `error` is the
// system's number for it: errno on Linux, GetLastError() on Windows.
std::u16string SystemErrorText(int error);

// The number of the system's last error in this thread, for SystemErrorText:
// errno on Linux, GetLastError() on Windows.
int LastSystemError();

// Whether the error says that something is at the path already.
bool IsAlreadyThere(int error);

// The reason given for a path that names something other than a regular
// file (a folder, a named pipe, a device).
inline constexpr char16_t kNotARegularFile[] = u"通常のファイルではありません";

}  // namespace platform
