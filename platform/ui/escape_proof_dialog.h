#pragma once

#include <QDialog>

namespace platform::ui {

// A dialog that Escape does not close: none of its buttons is a cancel
// button, so the key has nothing to answer.
class EscapeProofDialog : public QDialog {
  public:
    using QDialog::QDialog;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform::ui
