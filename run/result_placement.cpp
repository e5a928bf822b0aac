/*
 * Works out the result window's size and position in whole pixels from the screen's size alone.
 * The branch settles width, height and left; top comes last, because it needs the height just
 * chosen.
 */
#include "run/result_placement.h"

namespace velkoria {
namespace {

constexpr int kTaskBarHeight = 32;
constexpr int kLargestWidth = 1024;
constexpr int kLargestHeight = 768;
constexpr int kSmallScreenHeight = 800;

int NineTenths(int length) { return length * 9 / 10; }

}  // namespace

WindowPlacement ResultWindowPlacement(platform::ScreenSize screen) {
    WindowPlacement placement;
    if (screen.width <= kLargestWidth && screen.height <= kLargestHeight) {
        placement.width = NineTenths(screen.width);
        placement.height = NineTenths(screen.height);
        placement.left = (screen.width - placement.width) / 2;
        placement.maximised = true;
    } else {
        placement.width = kLargestWidth;
        // On a screen 780 high the full 768 would start at (780 - 32 - 768) / 2 = -10, above the
        // screen; nine tenths, 702, starts at 23.
        placement.height =
            screen.height <= kSmallScreenHeight ? NineTenths(screen.height) : kLargestHeight;
        placement.left = (screen.width - kLargestWidth) / 2;
    }
    placement.top = (screen.height - kTaskBarHeight - placement.height) / 2;
    return placement;
}

}  // namespace velkoria
