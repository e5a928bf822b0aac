#pragma once

#include <string>

namespace platform {

// A system error as a Japanese user can act on it: what happened, in
// Japanese, with the system's own text after it in parentheses, as in
// "ディスクの空き容量が足りません（No space left on device）".
std::u16string SystemErrorText(int error);

// The reason given for a path that names something other than a regular
// file (a folder, a named pipe, a device).
inline constexpr char16_t kNotARegularFile[] = u"通常のファイルではありません";

}  // namespace platform
