#include "platform/message_box.h"

#include <cstdio>

#include "platform/unicode.h"

namespace platform {
namespace {

MessageBoxHandler& InstalledHandler() {
    static MessageBoxHandler handler;
    return handler;
}

MessageAnswer WriteToStandardError(const MessageBoxRequest& request) {
    std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(request.caption).c_str(),
                 Utf16ToUtf8(request.text).c_str());
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

}  // namespace

MessageAnswer ShowMessageBox(const MessageBoxRequest& request) {
    const MessageBoxHandler& handler = InstalledHandler();
    return handler ? handler(request) : WriteToStandardError(request);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(InstalledHandler());
    InstalledHandler() = std::move(handler);
    return previous;
}

void ShowError(WindowHandle owner, const std::u16string& text) {
    ShowMessageBox({owner, text, u"エラー", MessageIcon::Error, MessageButtons::Ok, false});
}

void ShowInformation(WindowHandle owner, const std::u16string& text) {
    ShowMessageBox({owner, text, u"情報", MessageIcon::Information, MessageButtons::Ok, false});
}

bool Confirm(WindowHandle owner, const std::u16string& text) {
    return ShowMessageBox({owner, text, u"確認", MessageIcon::Question, MessageButtons::YesNo,
                           false}) == MessageAnswer::Yes;
}

}  // namespace platform
