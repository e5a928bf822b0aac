/*
 * Swallows Escape before QDialog can reject the dialog; other keys keep QDialog's own handling.
 */
#include "platform/ui/escape_proof_dialog.h"

#include <QKeyEvent>

namespace platform::ui {

void EscapeProofDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace platform::ui
