#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace window_pictures {

// Takes pictures of windows as they draw themselves, into one folder, and
// keeps the names of those taken.
class Photographer {
  public:
    explicit Photographer(QString folder) : folder_(std::move(folder)) {}

    // A picture of `window`, or of the part `area` of it, as NAME.png; false
    // when it could not be written.
    bool Take(QWidget& window, const QString& name, const QRect& area = QRect());

    // Runs `open`, which shows a modal window and returns once it is closed;
    // the modal window that comes up over the present ones is pictured as
    // NAME.png and then handed to `close`. False when none came up or its
    // picture could not be written.
    bool TakeModal(const QString& name, const std::function<void()>& open,
                   const std::function<void(QWidget&)>& close);

    const QStringList& Taken() const { return taken_; }

  private:
    QString folder_;
    QStringList taken_;
};

}  // namespace window_pictures
