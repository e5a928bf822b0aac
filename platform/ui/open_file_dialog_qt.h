#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "platform/open_file_dialog.h"

class QFileDialog;

namespace platform::ui {

// Qt's name filters for a filter of "description|patterns" pairs. A
// description that already ends with its patterns in parentheses is kept as
// it is; any other gets them appended.
QStringList QtNameFilters(std::u16string_view filter);

// The details' size, type and date take the width of what they show, so
// that none of them is cut off; the name takes the rest.
void FitDetailColumns(QFileDialog& box);

// Runs Qt's file dialog for an existing file.
std::optional<std::u16string> RunQtOpenFileDialog(const OpenFileDialog& dialog);

}  // namespace platform::ui
