#include "platform/application.h"

#include "platform/message_box.h"

namespace platform {
namespace {

struct ApplicationState {
    std::u16string title = u"Velkoria";
    std::function<void()> processMessages;
    std::function<void()> terminate;
    bool terminated = false;
    int hintHidePause = 2500;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

const std::u16string& Application::Title() { return State().title; }

void Application::SetTitle(std::u16string title) { State().title = std::move(title); }

void Application::ProcessMessages() {
    if (State().processMessages) {
        State().processMessages();
    }
}

void Application::SetProcessMessagesHandler(std::function<void()> handler) {
    State().processMessages = std::move(handler);
}

void Application::Terminate() {
    State().terminated = true;
    if (State().terminate) {
        State().terminate();
    }
}

bool Application::Terminated() { return State().terminated; }

void Application::SetTerminateHandler(std::function<void()> handler) {
    State().terminate = std::move(handler);
}

void Application::ClearTerminated() { State().terminated = false; }

int Application::HintHidePause() { return State().hintHidePause; }

void Application::SetHintHidePause(int milliseconds) { State().hintHidePause = milliseconds; }

void Application::ShowException(const Exception& failure) {
    ShowMessageBox(
        {nullptr, failure.Message(), Title(), MessageIcon::Error, MessageButtons::Ok, false});
}

}  // namespace platform
