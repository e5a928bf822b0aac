/*
 * Paints the continue and reset icons in code. Each public function passes its drawing routine to
 * a shared builder, which runs it for two sizes, plain and hot, and collects the four pixmaps in
 * one icon.
 */
#include "shell/ui/tool_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace velkoria {
namespace {

using Drawing = std::function<void(QPainter&, bool hot)>;

QPixmap Draw(int size, bool hot, const Drawing& drawing) {
    QPixmap picture(size, size);
    // A new pixmap starts with undefined content, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 16-unit grid, whatever the pixel size.
    painter.scale(size / 16.0, size / 16.0);
    drawing(painter, hot);
    return picture;
}

QIcon Picture(const Drawing& drawing) {
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(Draw(size, false, drawing), QIcon::Normal);
        // Qt picks the Active pixmap while the pointer is over the button.
        icon.addPixmap(Draw(size, true, drawing), QIcon::Active);
    }
    return icon;
}

// A green arrow head pointing on, with a short shaft.
void DrawContinue(QPainter& painter, bool hot) {
    QPainterPath arrow;
    arrow.moveTo(2.5, 6);
    arrow.lineTo(8, 6);
    arrow.lineTo(8, 2.5);
    arrow.lineTo(14, 8);
    arrow.lineTo(8, 13.5);
    arrow.lineTo(8, 10);
    arrow.lineTo(2.5, 10);
    arrow.closeSubpath();
    painter.setPen(QPen(hot ? QColor(0, 110, 30) : QColor(30, 90, 40), 1));
    painter.setBrush(hot ? QColor(60, 200, 80) : QColor(70, 160, 80));
    painter.drawPath(arrow);
}

// A blue circular arrow turning back to the start.
void DrawReset(QPainter& painter, bool hot) {
    const QColor colour = hot ? QColor(30, 110, 230) : QColor(40, 80, 160);
    painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: the arc runs
    // from 100 to 380 degrees, that is 20, leaving an 80-degree gap at the upper right.
    painter.drawArc(QRectF(3, 3, 10, 10), 100 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(6.2, 0.8);
    head.lineTo(10.6, 3.6);
    head.lineTo(6.0, 6.4);
    head.closeSubpath();
    // Without this the 2.2-unit pen would outline the head and thicken it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(head);
}

}  // namespace

QIcon ContinuePicture() { return Picture(DrawContinue); }

QIcon ResetPicture() { return Picture(DrawReset); }

}  // namespace velkoria
