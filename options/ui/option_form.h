#pragma once

#include <string>

#include "input/text_list.h"
#include "platform/ui/escape_proof_dialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velkoria {

// The options dialog: the user chooses how much of an address the diagnosis
// compares. Each showing reads (and if need be repairs) the options file;
// only a confirmed change of the choice writes it.
class TOptionForm : public platform::ui::EscapeProofDialog {
  public:
    // `mainWindow` is asked to close after a failure is reported;
    // `programFolder`: without a trailing separator.
    TOptionForm(QWidget& mainWindow, std::string programFolder);
    ~TOptionForm() override;

    // The handlers of the dialog's events.
    void FormShow();
    void RadioButton1Click();
    void Button1Click();

    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QPushButton* Button1;
    QPushButton* Button2;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget& mainWindow_;
    std::string programFolder_;
    // The dialog's own copy of the file's lines, with the encoding of its last read.
    TextList lines_;
    // Set once the stored choice is on show, so that a radio button that
    // becomes checked after that was checked by the user.
    bool ready_ = false;
};

}  // namespace velkoria
