#pragma once

#include "platform/message_box.h"

namespace platform::ui {

// Shows the box modally over its owner (application-modal without one) and
// returns the button pressed; Escape on a question answers No.
MessageAnswer ShowQtMessageBox(const MessageBoxRequest& request);

}  // namespace platform::ui
