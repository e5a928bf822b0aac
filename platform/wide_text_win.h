#pragma once

#include <string>
#include <string_view>

// The wide (UTF-16) text of Windows' own calls, and paths in their own form,
// UTF-8 (platform/path_text.h).
namespace platform {

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

}  // namespace platform
