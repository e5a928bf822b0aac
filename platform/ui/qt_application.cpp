#include "platform/ui/qt_application.h"

#include <QHelpEvent>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>

#include "platform/application.h"
#include "platform/message_pacing.h"
#include "platform/path_text.h"
#include "platform/ui/font_substitution.h"
#include "platform/ui/message_box_qt.h"
#include "platform/ui/open_file_dialog_qt.h"
#include "platform/ui/save_file_dialog_qt.h"

namespace platform::ui {
namespace {

// Qt times each hint by its length; the application has one pause for all.
class HintTiming : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->toolTip().isEmpty()) {
            return false;
        }
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget,
                           QRect(), Application::HintHidePause());
        return true;
    }
};

// Handles what comes within the time, sleeping while nothing does: the
// timer ends the wait when no other event does so first.
void WaitForEvents(int milliseconds) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::string StandardDesktopFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return PathFromText(folder.toStdU16String());
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv)
    : application_(argc, argv),
      hooks_({
          .messageBox = ShowQtMessageBox,
          .openFileDialog = RunQtOpenFileDialog,
          .saveFileDialog = RunQtSaveFileDialog,
          .desktopFolder = StandardDesktopFolder,
          .processMessages =
              [] {
                  if (MessagePacing::Due()) {
                      QCoreApplication::processEvents();
                  }
              },
          // Ends the message loop without closing the windows first, so that
          // no window is asked whether it may close.
          .terminate = [] { QCoreApplication::exit(0); },
          .waitForMessages = WaitForEvents,
          .bringToFront = [this] { toFront_ = true; },
      }),
      hintTiming_(std::make_unique<HintTiming>()) {
    // The application ends when its main window says so, never because the
    // last visible window went away (the main window hides during a run).
    QApplication::setQuitOnLastWindowClosed(false);
    application_.installEventFilter(hintTiming_.get());
    SubstituteMissingFonts();
    // The windows speak Japanese whatever the session's language, and so do
    // the dialogs and buttons that Qt makes itself. Without Qt's translations
    // installed those stay in English. Dates and sizes follow the system's
    // regional settings, as on Windows.
    if (qtTexts_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts_);
    }
}

QtApplication::~QtApplication() = default;

void QtApplication::Run(QWidget& mainWindow) {
    if (Application::Terminated()) {
        return;
    }
    mainWindow.show();
    if (toFront_) {
        mainWindow.raise();
        mainWindow.activateWindow();
    }
    QApplication::exec();
}

}  // namespace platform::ui
