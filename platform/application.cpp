/*
 * Keeps the title, the end request and the hint time in one state shared by the whole process, and
 * passes window work on to the installed hooks. A missing hook makes a call do nothing, except
 * that waiting falls back to sleeping.
 */
#include "platform/application.h"

#include "platform/hooks.h"
#include "platform/message_box.h"
#include "platform/sleep.h"

namespace platform {
namespace {

struct ApplicationState {
    std::u16string title = u"Velkoria";
    bool terminated = false;
    int hintHidePause = 2500;
};

// Made at the first call, so that it is ready even for code running during static initialization.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

const std::u16string& Application::Title() { return State().title; }

void Application::SetTitle(std::u16string title) { State().title = std::move(title); }

void Application::ProcessMessages() {
    if (const auto& process = InstalledHooks().processMessages) {
        process();
    }
}

void Application::WaitForMessages(int milliseconds) {
    if (const auto& wait = InstalledHooks().waitForMessages) {
        wait(milliseconds);
    } else {
        Sleep(milliseconds);
    }
}

void Application::BringToFront() {
    if (const auto& bring = InstalledHooks().bringToFront) {
        bring();
    }
}

void Application::Terminate() {
    // Set before the hook runs, so that whatever the hook calls already sees Terminated() as true;
    // it stays set until ClearTerminated.
    State().terminated = true;
    if (const auto& terminate = InstalledHooks().terminate) {
        terminate();
    }
}

bool Application::Terminated() { return State().terminated; }

void Application::ClearTerminated() { State().terminated = false; }

int Application::HintHidePause() { return State().hintHidePause; }

void Application::SetHintHidePause(int milliseconds) { State().hintHidePause = milliseconds; }

void Application::ShowException(const Exception& failure) {
    ShowMessageBox(
        {nullptr, failure.Message(), Title(), MessageIcon::Error, MessageButtons::Ok, false});
}

}  // namespace platform
