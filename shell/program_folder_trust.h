#pragma once

#include <optional>
#include <string>

namespace velkoria {

// The first of the program's own places that another user could change, or
// nothing: the program folder, its "sub_program" folder, the version checker
// in it, and its "data" folder. Whoever can change them could have the
// checker, or what it installs, run as this user, so no check starts from
// such a folder.
std::optional<std::string> PlaceOthersMayChange(const std::string& programFolder);

// What the user is told instead of a check, naming that place.
std::u16string UntrustedPlaceMessage(const std::string& place);

}  // namespace velkoria
