/*
 * Passes each message box to the installed hook, or writes it to standard error when there is
 * none. The three helpers only fill in a request with their caption, icon and buttons and go
 * through ShowMessageBox, so a single hook gets them all.
 */
#include "platform/message_box.h"

#include <cstdio>

#include "platform/hooks.h"
#include "platform/standard_streams.h"
#include "text/unicode.h"

namespace platform {

MessageAnswer ShowMessageBox(const MessageBoxRequest& request) {
    const auto& show = InstalledHooks().messageBox;
    return show ? show(request) : ShowOnStandardError(request);
}

MessageAnswer ShowOnStandardError(const MessageBoxRequest& request) {
    // Written as one UTF-8 line: the caption "エラー" and the text "x" give "エラー: x".
    WriteText(stderr, text::Utf16ToUtf8(request.caption + u": " + request.text + u"\n"));
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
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
