#pragma once

#include <QWidget>

namespace platform::ui {

// Windows are laid out to fixed places for the fonts and controls of a
// Japanese Windows desktop; here a substitute font may draw a caption wider,
// and a control may need a pixel or two more height. Such a caption is
// narrowed just enough to fit its width, and the control grows downwards to
// the height it needs; one that fits is left alone.
void FitCaption(QWidget& control);

}  // namespace platform::ui
