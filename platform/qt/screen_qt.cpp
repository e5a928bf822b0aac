/*
 * Answers the primary screen's size from a replaceable provider, and asks Qt each time that
 * provider is empty.
 */
#include <QGuiApplication>
#include <QScreen>

#include "platform/screen.h"

namespace platform {
namespace {

// The static is built on first use, so a provider can be set even while other globals are still
// being initialised.
ScreenSizeProvider& InstalledProvider() {
    static ScreenSizeProvider provider;
    return provider;
}

ScreenSize QtPrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt has no primary screen when none is connected; the size is then 0 by 0.
    if (screen == nullptr) {
        return {};
    }
    return {screen->size().width(), screen->size().height()};
}

}  // namespace

ScreenSize PrimaryScreenSize() {
    const ScreenSizeProvider& provider = InstalledProvider();
    return provider ? provider() : QtPrimaryScreenSize();
}

ScreenSizeProvider SetScreenSizeProvider(ScreenSizeProvider provider) {
    ScreenSizeProvider previous = std::move(InstalledProvider());
    InstalledProvider() = std::move(provider);
    return previous;
}

}  // namespace platform
