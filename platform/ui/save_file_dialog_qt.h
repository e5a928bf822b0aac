#pragma once

#include <optional>
#include <string>

#include "platform/save_file_dialog.h"

namespace platform::ui {

// Runs Qt's file dialog for a new file. It asks nothing about a file that is
// there: the caller never replaces one.
std::optional<std::u16string> RunQtSaveFileDialog(const SaveFileDialog& dialog);

}  // namespace platform::ui
