#pragma once

#include "platform/screen_size.h"

namespace platform {

// The primary screen's size: the installed hook's answer, or Qt's.
ScreenSize PrimaryScreenSize();

}  // namespace platform
