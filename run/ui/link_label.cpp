/*
 * Paints the label as usual and then, only while it has the focus, draws the style's focus frame
 * on top.
 */
#include "run/ui/link_label.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace velkoria {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // TabFocus leaves out clicks, so pressing the mouse here does not move the focus.
    setFocusPolicy(Qt::TabFocus);
    // Room for the frame around the text.
    setContentsMargins(2, 1, 2, 1);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

}  // namespace velkoria
