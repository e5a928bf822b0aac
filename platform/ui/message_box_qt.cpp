#include "platform/ui/message_box_qt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/screen.h"
#include "platform/ui/window_handle.h"
#include "text/line_breaking.h"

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

// Qt wraps a message at about 500 pixels wherever a line may break, even
// inside a word. Like a Windows message box, this one shows each line of its
// text whole and grows to the widest; the text it is given is already broken
// where a line is wider than the screen allows.
class WholeLineMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    bool event(QEvent* event) override {
        // Qt's own answer to a layout request would wrap the text again.
        if (event->type() != QEvent::LayoutRequest) {
            return QMessageBox::event(event);
        }
        const bool handled = QDialog::event(event);
        KeepLinesWhole();
        return handled;
    }
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        KeepLinesWhole();
        // A box is what the user must answer now; one of a program that
        // another started (the version checker, the launcher) would
        // otherwise come up without the keyboard.
        raise();
        activateWindow();
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (isVisible()) {
            KeepLinesWhole();
        }
    }

  private:
    void KeepLinesWhole() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr && label->wordWrap()) {
            label->setWordWrap(false);
        }
        layout()->activate();
        const QSize size = layout()->totalMinimumSize();
        if (size != this->size() || minimumSize() != maximumSize()) {
            setFixedSize(size);
        }
        // Taking the new size requests another layout, which has no more to do.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

// The text with each line that is wider than the screen allows broken by the
// rules of Japanese text.
QString BrokenForScreen(const QString& text, const QFontMetrics& metrics) {
    // The box keeps clear of the screen's edges, and the icon and the margins
    // take their share beside the text.
    const int widest = PrimaryScreenSize().width * 3 / 4;
    const auto width = [&metrics](std::u16string_view piece) {
        return metrics.horizontalAdvance(
            QString::fromUtf16(piece.data(), static_cast<qsizetype>(piece.size())));
    };
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const std::u16string whole = line.toStdU16String();
        for (std::u16string_view piece : text::BreakLine(whole, widest, width)) {
            lines.append(QString::fromUtf16(piece.data(), static_cast<qsizetype>(piece.size())));
        }
    }
    return lines.join(u'\n');
}

}  // namespace

MessageAnswer ShowQtMessageBox(const MessageBoxRequest& request) {
    WholeLineMessageBox box(IconOf(request.icon), QString::fromStdU16String(request.caption),
                            QString(), QMessageBox::NoButton, WidgetOf(request.owner));
    // Messages quote file names and exception texts, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(BrokenForScreen(QString::fromStdU16String(request.text), box.fontMetrics()));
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
