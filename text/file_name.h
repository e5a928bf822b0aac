#pragma once

#include <string_view>

namespace text {

// The extension of the path's last component: from its last dot on, the dot
// included; empty when that component has no dot. The path is ANSI text,
// scanned a whole character at a time so that a trail byte never counts as
// a separator.
std::string_view FileExtension(std::string_view ansiPath);

// A name that stays one entry of the folder it is put in: not empty, not "."
// or "..", and free of separators, NUL and other control characters.
bool IsPlainFileName(std::u16string_view name);

}  // namespace text
