// The main window's commands: Continue, Reset, New, Exit, Options, and the
// question before the window closes.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include "input/ui/column_combo_box.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/ui/window_handle.h"
#include "run/ui/progress_window.h"
#include "shell/ui/main_window.h"

namespace velkoria {

void MainWindow::StartRun() {
    if (!platform::Confirm(platform::ui::HandleOf(this),
                           u"これより、CSVファイルに対してのプログラムによるチェック処理を開始し"
                           u"ます！\nなお、処理件数によっては時間がかかる場合がありますので、ご了"
                           u"承ください。\n\n処理を続行しますか？")) {
        return;
    }
    if (progressWindow_ != nullptr) {
        // PrepareRun comes first, since the window must know its request by the time ShowModal
        // shows it.
        progressWindow_->PrepareRun(
            {book_.RecordLines, mapping_, HeaderOption(), book_.Path, book_.Identity});
        progressWindow_->ShowModal();
    }
}

void MainWindow::StepAside(bool aside) { setVisible(!aside); }

// The flag makes ReadNamedBook return at once when the path box is cleared, so the whole reset is
// done here by hand.
void MainWindow::Reset() {
    suppressPathChange_ = true;
    mapping_ = {};
    continueAction_->setEnabled(false);
    resetAction_->setEnabled(false);
    // Focus moves while the controls are still enabled; Qt passes the focus on by itself when a
    // focused control is disabled, and it could land elsewhere than the path box.
    bookPathEdit_->setFocus();
    bookPathEdit_->clear();
    // An empty box stays silent when cleared; the flag must not then
    // swallow the user's next change.
    suppressPathChange_ = false;
    headerOptionCheckBox_->setChecked(false);
    headerOptionCheckBox_->setEnabled(false);
    SwitchOffColumn(name_);
    SwitchOffColumn(secondName_);
    postalCodeLabel_->setEnabled(false);
    postalCodeComboBox_->ResetList();
    postalCodeComboBox_->SetNormal(false);
    for (const OptionalColumn& part : addressParts_) {
        SwitchOffColumn(part);
    }
}

// Reset comes before Browse, so once the question is past, a cancelled file dialog leaves the
// window empty instead of bringing the old settings back.
void MainWindow::StartNew() {
    if (!bookPathEdit_->text().isEmpty() &&
        !platform::Confirm(platform::ui::HandleOf(this),
                           u"現在の設定内容を破棄します！よろしいですか？")) {
        return;
    }
    Reset();
    Browse();
}

void MainWindow::Exit() { platform::Application::Terminate(); }

void MainWindow::ShowOptions() {
    if (showOptionsDialog_) {
        showOptionsDialog_();
    }
}

// A call of close() ends up here, CloseAfterFailure's included, and asks first; Exit calls
// Terminate directly and asks nothing. An ignored event keeps the window open.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (platform::Confirm(platform::ui::HandleOf(this),
                          u"アプリケーションを終了してよろしいですか？")) {
        event->accept();
        platform::Application::Terminate();
    } else {
        event->ignore();
    }
}

}  // namespace velkoria
