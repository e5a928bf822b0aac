#pragma once

#include <string>

namespace platform {

// Whether someone other than this user and the system's administrator could
// change what is at the path (a link is followed): it belongs to another
// user, or its group or others may write it. Nothing at the path is nothing
// to change; a path that cannot be looked at counts as changeable.
bool OthersMayChange(const std::string& path);

}  // namespace platform
