#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "platform/open_file_dialog.h"

namespace platform::ui {

// Qt's name filters for a filter of "description|patterns" pairs. A
// description that already ends with its patterns in parentheses is kept as
// it is; any other gets them appended.
QStringList QtNameFilters(std::u16string_view filter);

// Runs Qt's file dialog for an existing file.
std::optional<std::u16string> RunQtOpenFileDialog(const OpenFileDialog& dialog);

}  // namespace platform::ui
