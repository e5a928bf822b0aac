#pragma once

#include <QWidget>

// The fixed layout of the windows, as they were designed for a Japanese
// Windows desktop: controls at set places and sizes, windows centred.
namespace platform::ui {

// Puts the control at its place and size in its parent; returns it.
template <typename Widget>
Widget* Place(Widget* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

// Gives the window, and so every control in it, the font of its design.
void SetFormFont(QWidget& window, const QString& family, int pixelSize);

// Centres the window on the primary screen, never past its top left corner.
void CentreOnScreen(QWidget& window);

}  // namespace platform::ui
