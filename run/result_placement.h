#pragma once

#include "platform/screen_size.h"

namespace velkoria {

// Where the result window goes each time it is shown: a window of 1024 × 768
// at most, centred on the screen above a 32-pixel task bar; on a screen of
// 1024 × 768 or less, nine tenths of it, then maximised.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;
};

WindowPlacement ResultWindowPlacement(platform::ScreenSize screen);

}  // namespace velkoria
