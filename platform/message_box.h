#pragma once

#include <functional>
#include <string>

namespace platform {

// A window of the platform, as an owner for message boxes; null for none.
using WindowHandle = void*;

enum class MessageIcon { Error, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    WindowHandle owner = nullptr;
    std::u16string text;
    std::u16string caption;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    bool topmost = false;
};

// Shows the box through the installed hook. Without one (no windows, as in
// the batch command) the text goes to standard error and a question is
// answered No, so nothing goes on that the user did not agree to.
MessageAnswer ShowMessageBox(const MessageBoxRequest& request);
// What ShowMessageBox does without a hook, for a hook that passes a box on.
MessageAnswer ShowOnStandardError(const MessageBoxRequest& request);

// The boxes of the conventions: "エラー" with the error icon, "情報" with the
// information icon, and "確認" with Yes and No that returns true only on Yes.
void ShowError(WindowHandle owner, const std::u16string& text);
void ShowInformation(WindowHandle owner, const std::u16string& text);
bool Confirm(WindowHandle owner, const std::u16string& text);

}  // namespace platform
