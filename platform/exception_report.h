#pragma once

#include "platform/exceptions.h"
#include "platform/message_box.h"

namespace platform {

// What the report tells the user will follow.
enum class ReportEnding {
    EndApplication,  // "…アプリケーションを終了します！"
    AbortOperation,  // "…処理を中止します！"
};

// The one message box for a caught failure: its message, then the class name
// and what follows; caption "例外 - " + the application title; error icon.
void ReportException(WindowHandle owner, const Exception& failure,
                     ReportEnding ending = ReportEnding::EndApplication, bool topmost = false);

}  // namespace platform
