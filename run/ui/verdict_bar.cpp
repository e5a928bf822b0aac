/*
 * Paints a small horizontal bar that shows how the rows divide among the four verdicts. SetCounts
 * stores the counts and asks for a repaint; paintEvent later turns them into segments side by
 * side. With no rows only the background and the frame appear.
 */
#include "run/ui/verdict_bar.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace velkoria {
namespace {

const QColor kCrimson(220, 20, 60);
const QColor kGrey(128, 128, 128);

// A verdict that any row has keeps a sliver, however few its rows.
constexpr int kNarrowest = 2;

}  // namespace

VerdictBar::VerdictBar(QWidget* parent) : QWidget(parent) { setFixedSize(160, 12); }

void VerdictBar::SetCounts(const VerdictCounts& counts) {
    counts_ = counts;
    update();
}

void VerdictBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (counts_.Total() > 0) {
        // The order here is the order from left to right. Both error verdicts are crimson, so
        // hatching tells mismatches apart.
        const std::pair<Verdict, QBrush> segments[] = {
            {Verdict::ConversionError, QBrush(kCrimson)},
            {Verdict::Mismatch, QBrush(kCrimson, Qt::BDiagPattern)},
            {Verdict::OkExceptPart, QBrush(kGrey)},
            {Verdict::Ok, QBrush(palette().color(QPalette::WindowText))},
        };
        // The minimum width can push the sum past the 158 pixels inside: 1 error and 999 OK rows
        // give 2 + 157.8 = 159.8. The clip keeps the excess off the frame.
        painter.setClipRect(inside);
        double left = inside.left();
        for (const auto& [verdict, brush] : segments) {
            const std::size_t count = counts_.Of(verdict);
            if (count == 0) {
                continue;
            }
            const double share = static_cast<double>(count) / static_cast<double>(counts_.Total());
            const double width = std::max<double>(kNarrowest, share * inside.width());
            const QRectF segment(left, inside.top(), width, inside.height());
            painter.fillRect(segment, brush);
            left += width;
        }
    }
    painter.setClipping(false);
    painter.setPen(kGrey);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
    // hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace velkoria
