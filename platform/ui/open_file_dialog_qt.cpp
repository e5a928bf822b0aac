/*
 * Turns an open-file request into a modal QFileDialog and the outcome into an optional path, with
 * no value when the user cancels. The request's filter pairs become Qt's name filters, and the
 * detail columns are fitted before the dialog runs; the save dialog uses both helpers too.
 */
#include "platform/ui/open_file_dialog_qt.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

#include "platform/ui/window_handle.h"

namespace platform::ui {

QStringList QtNameFilters(std::u16string_view filter) {
    const QStringList parts =
        QString::fromUtf16(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
    QStringList filters;
    // Parts are taken in twos; a last part without a partner is dropped, so an empty filter, which
    // splits into one empty part, gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& patterns = parts[i + 1];
        if (description.endsWith(u'(' + patterns + u')')) {
            filters.append(description);
        } else {
            // Qt separates patterns by spaces: "すべて" with "*.txt;*.dat" becomes "すべて (*.txt
            // *.dat)".
            filters.append(description + QStringLiteral(" (") +
                           QString(patterns).replace(u';', u' ') + u')');
        }
    }
    return filters;
}

void FitDetailColumns(QFileDialog& box) {
    if (auto* details = box.findChild<QTreeView*>()) {
        QHeaderView* columns = details->header();
        // A stretched last section would take the spare room that is meant for the name.
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < columns->count(); ++column) {
            columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
}

std::optional<std::u16string> RunQtOpenFileDialog(const OpenFileDialog& dialog) {
    QFileDialog box(WidgetOf(dialog.owner), QString::fromStdU16String(dialog.title),
                    QString::fromStdU16String(dialog.initialFolder));
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setNameFilters(QtNameFilters(dialog.filter));
    if (!dialog.fileName.empty()) {
        box.selectFile(QString::fromStdU16String(dialog.fileName));
    }
    FitDetailColumns(box);
    if (!dialog.okButtonText.empty()) {
        box.setLabelText(QFileDialog::Accept, QString::fromStdU16String(dialog.okButtonText));
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return box.selectedFiles().front().toStdU16String();
}

}  // namespace platform::ui
