#pragma once

#include <string>

namespace platform {

// Makes the folder when it is missing and takes it when it is the folder
// itself, not a link to one, of this user, closed to everyone else: one that
// others could enter may hold what they planted.
bool MakePrivateFolder(const std::string& path);

}  // namespace platform
