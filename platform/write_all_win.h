#pragma once

#include <windows.h>

#include <string_view>

namespace platform {

// Writes all the bytes to the open file, in pieces the system takes; the
// error code of a failure, else 0.
DWORD WriteAll(HANDLE file, std::string_view bytes);

}  // namespace platform
