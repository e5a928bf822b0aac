#pragma once

#include <string>

#include "input/text_list.h"
#include "platform/ui/escape_proof_dialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velkoria {

class ExportEncodingChoice;

// The options dialog: the user chooses how much of an address the diagnosis
// compares, whether it forgives how people write addresses, whether it
// knows the codes of businesses and PO boxes, and in which encoding the
// result window exports. Each showing reads (and if need be repairs) the
// options file and reads the files of the other settings; only a confirmed
// change of the choice writes them, the file of a setting only when it has
// changed. Its controls carry object names (matchAllButton,
// toleranceCheckBox, exportEncodingComboBox, confirmButton, …).
class OptionsDialog : public platform::ui::EscapeProofDialog {
  public:
    // `mainWindow` is asked to close after a failure is reported;
    // `programFolder`: without a trailing separator.
    OptionsDialog(QWidget& mainWindow, std::string programFolder);
    ~OptionsDialog() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Shows the stored level and switches, repairing the options file if
    // need be; "確定" stays off until the user changes something.
    void ShowStoredChoice();
    // A radio button became checked or a check box changed: a change of
    // the user's enables "確定".
    void FollowUserChange();
    // "確定": writes the files whose setting changed and closes the dialog.
    void StoreChoice();

    QGroupBox* levelGroup_;
    QRadioButton* matchAllButton_;
    QRadioButton* skipPrefectureButton_;
    QRadioButton* noMatchingButton_;
    // 表記ゆれを許容する
    QCheckBox* toleranceCheckBox_;
    // 事業所の個別番号も確かめる
    QCheckBox* businessCodesCheckBox_;
    QPushButton* confirmButton_;
    QPushButton* cancelButton_;

    QWidget& mainWindow_;
    std::string programFolder_;
    // エクスポートの文字コード, below the check boxes.
    ExportEncodingChoice* exportEncoding_;
    // The dialog's own copy of each file's lines, with the encoding of its last read.
    TextList lines_;
    TextList toleranceLines_;
    TextList businessCodesLines_;
    // The settings of the check boxes as this showing read them.
    bool storedTolerance_ = false;
    bool storedBusinessCodes_ = true;
    // Set once the stored choice is on show, so that a radio button that
    // becomes checked after that was checked by the user.
    bool ready_ = false;
};

}  // namespace velkoria
