// The main window's file section: the path box, the browse dialog, reading
// the file and listing its columns, and the opening hint's blinking.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "input/address_book.h"
#include "input/column_label.h"
#include "input/csv_extension.h"
#include "input/file_select.h"
#include "input/ui/column_combo_box.h"
#include "input/ui/main_form.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/ui/window_handle.h"

namespace velkoria {
namespace {

// The count of the last toggle. Six toggles are an even number, so a label that starts visible
// ends visible.
constexpr int kLastBlinkTick = 6;

}  // namespace

// Runs on every change of the text, so once per letter while a path is typed. A half-typed path is
// simply not a file yet and gives no message; only a file that is found but cannot be loaded does.
void TMainForm::Edit1Change() {
    if (SuppressPathChange != 0) {
        SuppressPathChange = 0;
        return;
    }
    // Comes before any test of the path, so no choice made for the previous file survives. Book is
    // not cleared here, which is why every way out below also sets the file controls.
    ResetForPathChange();
    if (Edit1->text().isEmpty()) {
        Reset1->setEnabled(false);
        SwitchFileControls(false);
        return;
    }
    Reset1->setEnabled(true);
    const std::string path = platform::PathFromText(Edit1->text().toStdU16String());
    if (!platform::PathExists(path) || platform::IsFolder(path) ||
        !HasCsvExtension(platform::AnsiFormOfPath(path))) {
        SwitchFileControls(false);
        return;
    }
    bool loaded = false;
    try {
        loaded = LoadAddressBook(path, Book);
    } catch (...) {
        // The lists are reset already; the controls must not stay on over
        // them, or the header option would list the previous file again.
        SwitchFileControls(false);
        throw;
    }
    if (!loaded) {
        SwitchFileControls(false);
        platform::ShowError(platform::ui::HandleOf(this), kImportErrorMessage);
        return;
    }
    // ResetForPathChange has emptied the lists and unticked the header box, so a new file starts
    // with numbered labels.
    ListColumns();
    SwitchFileControls(true);
}

// Leaving the path box enables Reset even when the box is empty; Button1Exit takes that back when
// the browse button is left with the box still empty.
void TMainForm::Edit1Exit() { Reset1->setEnabled(true); }

void TMainForm::Button1Exit() {
    if (Edit1->text().isEmpty()) {
        Reset1->setEnabled(false);
    }
}

void TMainForm::Button1Click() {
    FileSelect select;
    if (select.Select(OpenDialog1)) {
        // Setting the text it already has makes Qt report no change, so picking the same file
        // again does not reread it.
        Edit1->setText(QString::fromStdU16String(platform::PathText(select.Path)));
    }
}

// Covers just the controls that depend on the file alone. The other boxes and lists are opened by
// a tick or by the choice before them.
void TMainForm::SwitchFileControls(bool on) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{CheckBox1, CheckBox2, Label3, CheckBox4}) {
        control->setEnabled(on);
    }
    ComboBox3->SetNormal(on);
}

// Leaves CheckBox1, CheckBox2, Label3, ComboBox3 and CheckBox4 enabled or not as they were;
// Edit1Change settles that afterwards through SwitchFileControls.
void TMainForm::ResetForPathChange() {
    Mapping = {};
    Continue1->setEnabled(false);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    ComboBox1->ResetList();
    ComboBox1->SetNormal(false);
    SwitchOffColumn(CheckBox3, ComboBox2);
    ComboBox3->ResetList();
    CheckBox4->setChecked(false);
    ComboBox4->ResetList();
    ComboBox4->SetNormal(false);
    for (auto [box, list] : {std::pair{CheckBox5, ComboBox5}, std::pair{CheckBox6, ComboBox6},
                             std::pair{CheckBox7, ComboBox7}}) {
        SwitchOffColumn(box, list);
    }
}

void TMainForm::SwitchOffColumn(QCheckBox* box, ColumnComboBox* list) {
    box->setChecked(false);
    box->setEnabled(false);
    list->ResetList();
    list->SetNormal(false);
}

// Appends to the lists, so they must have been reset before. Item 0 is the "not chosen" item, so
// column n lands at index n, and that index is what Mapping stores.
void TMainForm::ListColumns() {
    const bool headerOption = HeaderOption();
    int column = 0;
    for (const std::u16string& field : Book.FirstRecordFields) {
        const QString label = QString::fromStdU16String(ColumnLabel(++column, field, headerOption));
        for (ColumnComboBox* list : ColumnLists()) {
            list->addItem(label);
        }
    }
}

// The first tick only counts, the next six toggle the label, and the eighth stops the timer.
void TMainForm::Timer1Timer() {
    if (blinkTicks_ == 0) {
        blinkTicks_ = 1;
    } else if (blinkTicks_ > kLastBlinkTick) {
        Timer1->stop();
    } else {
        Label1->setVisible(Label1->isHidden());
        ++blinkTicks_;
    }
}

}  // namespace velkoria
