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
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/ui/window_handle.h"
#include "shell/ui/main_window.h"

namespace velkoria {
namespace {

// The first tick just counts, ticks two to seven flip the hint six times, and the eighth stops the
// timer. An even number of flips leaves the hint shown.
constexpr int kLastBlinkTick = 6;

}  // namespace

void MainWindow::ReadNamedBook() {
    if (suppressPathChange_) {
        suppressPathChange_ = false;
        return;
    }
    // Old choices go before the new path is looked at, so a half-typed path does not stand over
    // another file's columns.
    ResetForPathChange();
    if (bookPathEdit_->text().isEmpty()) {
        resetAction_->setEnabled(false);
        SwitchFileControls(false);
        return;
    }
    resetAction_->setEnabled(true);
    const std::string path = platform::PathFromText(bookPathEdit_->text().toStdU16String());
    // These tests fail without a message, because a path being typed passes through many names
    // that are no address book; the error box is kept for a file that could not be loaded.
    if (!platform::PathExists(path) || platform::IsFolder(path) ||
        !HasCsvExtension(platform::AnsiFormOfPath(path))) {
        SwitchFileControls(false);
        return;
    }
    bool loaded = false;
    try {
        loaded = LoadAddressBook(path, book_);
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
    ListColumns();
    SwitchFileControls(true);
}

// Turns Reset on even for an empty box; LeaveBrowseButton turns it off again if the box is still
// empty then.
void MainWindow::LeavePathBox() { resetAction_->setEnabled(true); }

void MainWindow::LeaveBrowseButton() {
    if (bookPathEdit_->text().isEmpty()) {
        resetAction_->setEnabled(false);
    }
}

void MainWindow::Browse() {
    FileSelect select;
    if (select.Select(bookDialog_)) {
        // Setting the text the box already holds emits no textChanged, so picking the same file
        // again does not read it again.
        bookPathEdit_->setText(QString::fromStdU16String(platform::PathText(select.Path)));
    }
}

void MainWindow::SwitchFileControls(bool on) {
    // Only the first box of each chain opens with the file; the lists behind the boxes wait for a
    // tick and the later parts for a choice.
    for (QWidget* control : std::initializer_list<QWidget*>{
             headerOptionCheckBox_, name_.checkBox, postalCodeLabel_, addressParts_[0].checkBox}) {
        control->setEnabled(on);
    }
    postalCodeComboBox_->SetNormal(on);
}

// Leaves the name and first address boxes enabled or not as they were, since ReadNamedBook settles
// that afterwards through SwitchFileControls.
void MainWindow::ResetForPathChange() {
    mapping_ = {};
    continueAction_->setEnabled(false);
    headerOptionCheckBox_->setChecked(false);
    name_.checkBox->setChecked(false);
    name_.comboBox->ResetList();
    name_.comboBox->SetNormal(false);
    SwitchOffColumn(secondName_);
    postalCodeComboBox_->ResetList();
    addressParts_[0].checkBox->setChecked(false);
    addressParts_[0].comboBox->ResetList();
    addressParts_[0].comboBox->SetNormal(false);
    for (auto part = addressParts_.begin() + 1; part != addressParts_.end(); ++part) {
        SwitchOffColumn(*part);
    }
}

void MainWindow::SwitchOffColumn(const OptionalColumn& column) {
    column.checkBox->setChecked(false);
    column.checkBox->setEnabled(false);
    column.comboBox->ResetList();
    column.comboBox->SetNormal(false);
}

// Columns are numbered from 1 behind the unchosen item, so a list's index is the column number the
// mapping stores. Items are appended: the lists must have been reset before.
void MainWindow::ListColumns() {
    const bool headerOption = HeaderOption();
    int column = 0;
    for (const std::u16string& field : book_.FirstRecordFields) {
        const QString label = QString::fromStdU16String(ColumnLabel(++column, field, headerOption));
        for (ColumnComboBox* list : ColumnLists()) {
            list->addItem(label);
        }
    }
}

void MainWindow::BlinkHint() {
    if (blinkTicks_ == 0) {
        blinkTicks_ = 1;
    } else if (blinkTicks_ > kLastBlinkTick) {
        blinkTimer_->stop();
    } else {
        openingHint_->setVisible(openingHint_->isHidden());
        ++blinkTicks_;
    }
}

}  // namespace velkoria
