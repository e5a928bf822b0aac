#pragma once

namespace platform {

// The primary screen's size in the windows' own (device-independent) pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

}  // namespace platform
