#pragma once

#include <QWidget>

// The fixed layout of the windows, as they were designed for a Japanese
// Windows desktop: controls at set places and sizes, windows centred.
namespace platform::qt {

// Puts the control at its place and size in its parent; returns it.
template <typename Widget>
Widget* Place(Widget* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

// Centres the window on the primary screen, never past its top left corner.
void CentreOnScreen(QWidget& window);

}  // namespace platform::qt
