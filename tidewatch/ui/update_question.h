#pragma once

#include <QDialog>

#include "tidewatch/edition.h"
#include "tidewatch/update_source.h"

class QLabel;
class QPushButton;

namespace tidewatch {

// The checker's one window: it shows the edition in use and the new one,
// where the new one comes from and that its signature was checked, and asks
// whether to update now. It takes the keyboard focus when shown.
class TUpdateQuestion : public QDialog {
  public:
    TUpdateQuestion(const Edition& current, const Offer& offer);

    QLabel* Message;
    QLabel* CurrentEdition;
    QLabel* NewEdition;
    QLabel* Source;
    QLabel* Signature;
    QLabel* Consequence;
    QPushButton* UpdateButton;
    QPushButton* LaterButton;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the question modally: true when the user chose to update.
bool AskToUpdate(const Edition& current, const Offer& offer);

}  // namespace tidewatch
