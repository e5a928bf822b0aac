#pragma once

namespace platform {

// What the system hands the process for an open file or another object of
// its own: a descriptor on POSIX systems, a HANDLE on Windows.
#ifdef _WIN32
using NativeHandle = void*;
// INVALID_HANDLE_VALUE, which the file calls give for a failed open.
inline NativeHandle const kNoHandle = reinterpret_cast<void*>(~static_cast<unsigned long long>(0));
#else
using NativeHandle = int;
inline constexpr NativeHandle kNoHandle = -1;
#endif

}  // namespace platform
