#pragma once

#include <QDialog>

#include "tidewatch/edition.h"

class QLabel;
class QPushButton;

namespace tidewatch {

// The checker's one window: it shows the edition in use and the new one, and
// asks whether to update now.
class TUpdateQuestion : public QDialog {
  public:
    TUpdateQuestion(const Edition& current, const Edition& offered);

    QLabel* Message;
    QLabel* CurrentEdition;
    QLabel* NewEdition;
    QLabel* Consequence;
    QPushButton* UpdateButton;
    QPushButton* LaterButton;
};

// Shows the question modally: true when the user chose to update.
bool AskToUpdate(const Edition& current, const Edition& offered);

}  // namespace tidewatch
