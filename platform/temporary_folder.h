#pragma once

#include <optional>
#include <string>

namespace platform {

// The user's own temporary folder's path with a trailing separator,
// where this user's programs leave files for each other: the installed
// hook's answer, or the system's. Nothing when there is none.
std::optional<std::string> TemporaryFolder();

// The system's answer. The folder is the user's alone, so that no other
// user can plant or read anything in it, nor block it: $XDG_RUNTIME_DIR when
// it is a folder of this user with mode 0700; otherwise "velkoria" in the
// user's cache folder ($XDG_CACHE_HOME, or ~/.cache), where no other user can
// make anything first; only when the home folder cannot hold it, a folder of
// the user's own under $TMPDIR (or /tmp). Either is made with mode 0700 and
// taken only when it is a real folder of this user that no one else may
// enter.
std::optional<std::string> SystemTemporaryFolder();

}  // namespace platform
