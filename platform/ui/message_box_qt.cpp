#include "platform/ui/message_box_qt.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/window_handle.h"

namespace platform::ui {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

MessageAnswer ShowQtMessageBox(const MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.icon), QString::fromStdU16String(request.caption),
                    QString::fromStdU16String(request.text), QMessageBox::NoButton,
                    WidgetOf(request.owner));
    // Messages quote file names and exception texts, never markup.
    box.setTextFormat(Qt::PlainText);
    if (request.topmost) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    // The system's own button captions of a Japanese desktop.
    if (request.buttons == MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
    return MessageAnswer::Ok;
}

}  // namespace platform::ui
