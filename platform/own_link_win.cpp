#include "platform/own_link.h"

namespace platform {

// Windows cannot put a new folder link in the place of another in one step,
// and makes links only for administrators or in developer mode; an edition
// installed on Windows is therefore not reached through one, and nothing is
// moved, as beside a program folder without a link.
bool RedirectOwnLink(const std::string&, const std::string&, const std::string&) { return false; }

}  // namespace platform
