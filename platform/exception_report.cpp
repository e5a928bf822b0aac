/*
 * Turns a caught failure into a single modal text with an OK button.
 */
#include "platform/exception_report.h"

#include "platform/application.h"

namespace platform {

void ReportException(WindowHandle owner, const Exception& failure, ReportEnding ending,
                     bool topmost) {
    // Each tail begins with the bracket that closes the one opened before the class name below, so
    // the two pieces must change together: "例外（EFOpenError）が発生したため、…".
    const std::u16string tail = ending == ReportEnding::EndApplication
                                    ? u"）が発生したため、アプリケーションを終了します！"
                                    : u"）が発生したため、処理を中止します！";
    ShowMessageBox({owner, failure.Message() + u"\n\n例外（" + failure.ClassName() + tail,
                    u"例外 - " + Application::Title(), MessageIcon::Error, MessageButtons::Ok,
                    topmost});
}

}  // namespace platform
