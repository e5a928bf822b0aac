#pragma once

#include <optional>
#include <string>

namespace platform {

// The user's own folder for what the program keeps between runs and can
// always make again, without a trailing separator: the installed hook's
// answer, or the system's. Nothing when there is none; whatever is in it
// may have been changed or damaged by anyone who could write it.
std::optional<std::string> CacheFolder();

// The system's answer, made when missing. On Windows "velkoria" in the
// user's local application data folder. Elsewhere "velkoria" in the user's
// cache folder ($XDG_CACHE_HOME, or ~/.cache), made with mode 0700 and taken
// only when it is a real folder of this user that no one else may enter, so
// that no other user can plant or read anything in it.
std::optional<std::string> SystemCacheFolder();

}  // namespace platform
