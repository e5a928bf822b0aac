#include "platform/ui/caption_fit.h"

namespace platform::ui {
namespace {

constexpr int kNarrowest = 50;

void NarrowToWidth(QWidget& control) {
    const int needed = control.sizeHint().width();
    if (needed <= control.width()) {
        return;
    }
    QFont font = control.font();
    for (int stretch = std::max(kNarrowest, 100 * control.width() / needed);; --stretch) {
        font.setStretch(stretch);
        control.setFont(font);
        if (control.sizeHint().width() <= control.width() || stretch == kNarrowest) {
            return;
        }
    }
}

}  // namespace

void FitCaption(QWidget& control) {
    NarrowToWidth(control);
    control.resize(control.width(), std::max(control.height(), control.sizeHint().height()));
}

}  // namespace platform::ui
