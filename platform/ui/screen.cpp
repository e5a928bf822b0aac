/*
 * Answers the primary screen's size from the installed hook, or from Qt when that hook is empty;
 * without a screen, Qt's answer is a value-initialised size.
 */
#include "platform/ui/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/hooks.h"

namespace platform {
namespace {

ScreenSize QtPrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return {screen->size().width(), screen->size().height()};
}

}  // namespace

ScreenSize PrimaryScreenSize() {
    const auto& size = InstalledHooks().screenSize;
    return size ? size() : QtPrimaryScreenSize();
}

}  // namespace platform
