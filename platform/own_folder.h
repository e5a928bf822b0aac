#pragma once

#include <string>

// Folders through which this user's programs talk to each other. A path that
// is a link, or anything but a folder of this user, counts as no such
// folder: it is never followed, written into or removed.
namespace platform {

bool IsOwnFolder(const std::string& path);

// Creates the folder, open to this user alone; false when it could not be
// made, also when something is at the path already (LastSystemError() of
// system_error_text.h tells why).
bool CreateOwnFolder(const std::string& path);

// Removes an own folder with everything in it, removing a link inside as a
// link and never what it leads to; true when nothing of the folder is left.
// False, and nothing touched, for a path that is no own folder.
bool RemoveOwnFolder(const std::string& path);

}  // namespace platform
