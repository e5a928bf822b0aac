#pragma once

#include <functional>

namespace platform {

// The primary screen's size in the windows' own (device-independent) pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The windowing layer answers this; a test may answer instead.
ScreenSize PrimaryScreenSize();

using ScreenSizeProvider = std::function<ScreenSize()>;

// Replaces where the size comes from; returns the provider it replaces. An
// empty provider restores the windowing layer's own.
ScreenSizeProvider SetScreenSizeProvider(ScreenSizeProvider provider);

}  // namespace platform
