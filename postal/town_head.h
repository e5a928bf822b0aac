#pragma once

#include <string_view>

namespace velkoria {

// The part of a reference town text (code page 932) that an address must
// hold: after any "（" at its start, up to the next "（", so that Japan
// Post's annotations in parentheses are left out.
std::string_view TownHead(std::string_view town);

}  // namespace velkoria
