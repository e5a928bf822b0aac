// The main window's commands: Continue, Reset, New, Exit, Options, and the
// question before the window closes.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include "input/ui/column_combo_box.h"
#include "input/ui/main_form.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/ui/window_handle.h"
#include "run/ui/progress_window.h"

namespace velkoria {

// Answering No leaves all as it was. The action is enabled only while ComboBox3 holds a choice, so
// the mapping has a column in entry 2 here.
void TMainForm::Continue1Execute() {
    if (!platform::Confirm(platform::ui::HandleOf(this),
                           u"これより、CSVファイルに対してのプログラムによるチェック処理を開始し"
                           u"ます！\nなお、処理件数によっては時間がかかる場合がありますので、ご了"
                           u"承ください。\n\n処理を続行しますか？")) {
        return;
    }
    if (progressWindow_ != nullptr) {
        // The request must be in place before the modal window opens. It refers to the lines
        // inside Book, so Book must not be reloaded while the run uses them.
        progressWindow_->PrepareRun({Book.RecordLines, Mapping, HeaderOption()});
        progressWindow_->ShowModal();
    }
}

void TMainForm::StepAside(bool aside) { setVisible(!aside); }

void TMainForm::Reset1Execute() {
    // Clearing the box below fires Edit1Change, which sees the flag and returns before its own
    // reset.
    SuppressPathChange = 1;
    Mapping = {};
    Continue1->setEnabled(false);
    Reset1->setEnabled(false);
    // The focus moves before the controls go off. Qt passes the focus on when the widget holding
    // it is disabled, and it would end up on some other control.
    Edit1->setFocus();
    Edit1->clear();
    // An empty box stays silent when cleared; the flag must not then
    // swallow the user's next change.
    SuppressPathChange = 0;
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(false);
    SwitchOffColumn(CheckBox2, ComboBox1);
    SwitchOffColumn(CheckBox3, ComboBox2);
    Label3->setEnabled(false);
    ComboBox3->ResetList();
    ComboBox3->SetNormal(false);
    for (auto [box, list] : {std::pair{CheckBox4, ComboBox4}, std::pair{CheckBox5, ComboBox5},
                             std::pair{CheckBox6, ComboBox6}, std::pair{CheckBox7, ComboBox7}}) {
        SwitchOffColumn(box, list);
    }
}

// An empty path means there is nothing to lose, so no question is asked. If the user then cancels
// the dialog, the window stays reset.
void TMainForm::New1Click() {
    if (!Edit1->text().isEmpty() &&
        !platform::Confirm(platform::ui::HandleOf(this),
                           u"現在の設定内容を破棄します！よろしいですか？")) {
        return;
    }
    Reset1Execute();
    Button1Click();
}

void TMainForm::Exit1Click() { platform::Application::Terminate(); }

void TMainForm::OptionClick() {
    if (showOptionsDialog_) {
        showOptionsDialog_();
    }
}

// Every close() passes through this question, CloseAfterFailure included; Exit1Click calls
// Terminate directly.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (platform::Confirm(platform::ui::HandleOf(this),
                          u"アプリケーションを終了してよろしいですか？")) {
        event->accept();
        platform::Application::Terminate();
    } else {
        event->ignore();
    }
}

}  // namespace velkoria
