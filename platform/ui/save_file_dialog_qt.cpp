/*
 * Runs a modal QFileDialog that names a file to save and returns its path, or nothing when the
 * user cancels. Filters and column fitting come from the open dialog's helpers.
 */
#include "platform/ui/save_file_dialog_qt.h"

#include <QFileDialog>

#include "platform/ui/open_file_dialog_qt.h"
#include "platform/ui/window_handle.h"

namespace platform::ui {

std::optional<std::u16string> RunQtSaveFileDialog(const SaveFileDialog& dialog) {
    QFileDialog box(WidgetOf(dialog.owner), QString::fromStdU16String(dialog.title),
                    QString::fromStdU16String(dialog.initialFolder));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite);
    box.setNameFilters(QtNameFilters(dialog.filter));
    // Qt adds this to a name typed without a suffix: "list" comes back as "list.csv".
    box.setDefaultSuffix(QStringLiteral("csv"));
    if (!dialog.fileName.empty()) {
        box.selectFile(QString::fromStdU16String(dialog.fileName));
    }
    FitDetailColumns(box);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return box.selectedFiles().front().toStdU16String();
}

}  // namespace platform::ui
