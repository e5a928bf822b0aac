#include "platform/ui/caption_fit.h"

#include <algorithm>

namespace platform::ui {
namespace {

// The least room left between a caption and the control after it on its row.
constexpr int kGap = 2;

// The farthest the control may reach to the right and downwards: the inside
// of its parent, short of the nearest control that starts to its right on
// the same row and of the nearest that starts below it in the same column.
QPoint FarthestCorner(const QWidget& control) {
    const QRect own = control.geometry();
    const QWidget* parent = control.parentWidget();
    if (parent == nullptr) {
        return own.bottomRight();
    }
    QPoint corner = parent->contentsRect().bottomRight();
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect rect = other->geometry();
        if (other == &control || other->isHidden()) {
            continue;
        }
        if (rect.left() > own.left() && rect.top() <= own.bottom() && rect.bottom() >= own.top()) {
            corner.setX(std::min(corner.x(), rect.left() - kGap - 1));
        }
        if (rect.top() > own.top() && rect.left() <= own.right() && rect.right() >= own.left()) {
            corner.setY(std::min(corner.y(), rect.top() - 1));
        }
    }
    return {std::max(corner.x(), own.right()), std::max(corner.y(), own.bottom())};
}

}  // namespace

void FitCaption(QWidget& control) {
    const QPoint corner = FarthestCorner(control);
    const QSize needed(control.sizeHint().width(), control.fontMetrics().height());
    control.resize(std::clamp(needed.width(), control.width(), corner.x() - control.x() + 1),
                   std::clamp(needed.height(), control.height(), corner.y() - control.y() + 1));
}

}  // namespace platform::ui
