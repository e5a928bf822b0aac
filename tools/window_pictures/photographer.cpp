/*
 * Grabs widgets into PNG files and records each name once its file is saved. For modal windows, a
 * timer does the work while the opening call blocks.
 */
#include "tools/window_pictures/photographer.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

namespace window_pictures {

bool Photographer::Take(QWidget& window, const QString& name, const QRect& area) {
    // Whatever the window was told last is drawn before it is pictured.
    QApplication::processEvents();
    const QString file = folder_ + u'/' + name + QStringLiteral(".png");
    if (!window.grab(area.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : area).save(file)) {
        return false;
    }
    taken_.append(name);
    return true;
}

bool Photographer::TakeModal(const QString& name, const std::function<void()>& open,
                             const std::function<void(QWidget&)>& close) {
    // Remembered so that a dialog already open is not taken for the new one.
    QWidget* const below = QApplication::activeModalWidget();
    bool seen = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == below || !modal->isVisible()) {
            return;
        }
        // Stopped first, since Take processes events and could otherwise fire this timer again.
        watch.stop();
        seen = Take(*modal, name);
        close(*modal);
    });
    watch.start();
    open();
    // Covers an open that returned without showing a modal window.
    watch.stop();
    return seen;
}

}  // namespace window_pictures
