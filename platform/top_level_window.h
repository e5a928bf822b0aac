#pragma once

#include <string>

namespace platform {

// Finds a shown top-level window of the desktop whose title is exactly
// `title` and brings it to the front with the input focus; false when there
// is none. The installed hook answers in its place when there is one.
bool RaiseWindowTitled(const std::u16string& title);

}  // namespace platform
