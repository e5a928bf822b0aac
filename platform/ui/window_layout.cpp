/*
 * Sets a window's font in pixels, and moves a window to half the space left over on each axis.
 */
#include "platform/ui/window_layout.h"

#include <algorithm>

#include "platform/ui/screen.h"

namespace platform::ui {

void SetFormFont(QWidget& window, const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    window.setFont(font);
}

void CentreOnScreen(QWidget& window) {
    const ScreenSize screen = PrimaryScreenSize();
    // A 1000-pixel window on an 800-pixel screen would give -100, raised here to 0.
    window.move(std::max(0, (screen.width - window.width()) / 2),
                std::max(0, (screen.height - window.height()) / 2));
}

}  // namespace platform::ui
