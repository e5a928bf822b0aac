#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

#include "platform/hooks.h"

namespace platform::ui {

// The application object of the windowing side. Making it initialises the
// platform for windows: Qt's application, and behind the engine's platform
// calls the message boxes, the open-file dialog, the desktop folder, the
// processing of pending messages and the wait for them, ending, bringing
// the windows to the front, the hint timing, the font substitutes and Qt's
// own texts in Japanese. One per program; its end takes all of that back.
class QtApplication {
  public:
    QtApplication(int& argc, char** argv);
    ~QtApplication();
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

    // Shows the main window, in front when that was asked for
    // (Application::BringToFront), and runs the message loop until the
    // application is asked to end; returns at once when that was asked before.
    void Run(QWidget& mainWindow);

  private:
    QApplication application_;
    QTranslator qtTexts_;
    ScopedHooks hooks_;
    std::unique_ptr<QObject> hintTiming_;
    bool toFront_ = false;
};

}  // namespace platform::ui
