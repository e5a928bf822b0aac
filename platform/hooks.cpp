/*
 * Keeps one process-wide set of hooks, which InstalledHooks reads and ScopedHooks changes. A guard
 * copies the whole set, lays its own hooks over it, and puts the copy back at its end, so guards
 * must end in the reverse order of their making.
 */
#include "platform/hooks.h"

namespace platform {
namespace {

Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

template <typename Hook>
void SetWhenGiven(Hook& target, const Hook& given) {
    // An empty hook leaves the one that an outer guard put in force.
    if (given) {
        target = given;
    }
}

}  // namespace

const Hooks& InstalledHooks() { return Installed(); }

ScopedHooks::ScopedHooks(const Hooks& hooks) : previous_(Installed()) {
    Hooks& installed = Installed();
    // Each field of Hooks needs a line here; without one, a guard given that hook would not
    // install it.
    SetWhenGiven(installed.messageBox, hooks.messageBox);
    SetWhenGiven(installed.openFileDialog, hooks.openFileDialog);
    SetWhenGiven(installed.saveFileDialog, hooks.saveFileDialog);
    SetWhenGiven(installed.desktopFolder, hooks.desktopFolder);
    SetWhenGiven(installed.screenSize, hooks.screenSize);
    SetWhenGiven(installed.processMessages, hooks.processMessages);
    SetWhenGiven(installed.terminate, hooks.terminate);
    SetWhenGiven(installed.steadyClock, hooks.steadyClock);
    SetWhenGiven(installed.waitForMessages, hooks.waitForMessages);
    SetWhenGiven(installed.sleep, hooks.sleep);
    SetWhenGiven(installed.bringToFront, hooks.bringToFront);
    SetWhenGiven(installed.raiseWindowTitled, hooks.raiseWindowTitled);
    SetWhenGiven(installed.temporaryFolder, hooks.temporaryFolder);
    SetWhenGiven(installed.cacheFolder, hooks.cacheFolder);
    SetWhenGiven(installed.startProgram, hooks.startProgram);
    SetWhenGiven(installed.openDocument, hooks.openDocument);
}

ScopedHooks::~ScopedHooks() { Installed() = std::move(previous_); }

}  // namespace platform
