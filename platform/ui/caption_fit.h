#pragma once

#include <QWidget>

namespace platform::ui {

// Windows are laid out to fixed places for the fonts and controls of a
// Japanese Windows desktop; here a substitute font may draw a caption wider
// or a line of it a pixel taller. Such a control grows to the right and
// downwards as far as its caption needs, but never into the next control on
// its row or below it, nor past the inside of its parent. Its type keeps the
// window's size; a control that holds its caption is left alone.
void FitCaption(QWidget& control);

}  // namespace platform::ui
