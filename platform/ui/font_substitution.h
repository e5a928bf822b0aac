#pragma once

namespace platform::ui {

// The windows are laid out for the fonts of a Japanese Windows desktop.
// Where such a font is not installed, Qt is told to draw with a Japanese font
// of like metrics that is, so that the fixed layout holds.
void SubstituteMissingFonts();

}  // namespace platform::ui
