// The result window's export: the choice of rows and the file on the desktop.
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <exception>

#include "platform/application.h"
#include "platform/desktop_folder.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/ui/window_handle.h"
#include "run/export_encoding.h"
#include "run/export_file.h"
#include "run/export_text.h"
#include "run/ui/result_window.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

constexpr int kHintHidePause = 10000;

}  // namespace

// The order of the entries is a contract: Export casts the selected index straight to
// ExportChoice, so index 1 must mean all rows and index 6 conversion errors plus mismatches.
// Inserting or moving an entry means changing the enum in step.
void ResultWindow::CreateExportControls() {
    exportGroup_ = new QGroupBox(QStringLiteral("「結果表示」の内容をエクスポート"), this);
    exportChoiceComboBox_ = new QComboBox(exportGroup_);
    exportChoiceComboBox_->addItems(
        {QStringLiteral("［未選択］"), QStringLiteral("１．すべて"),
         QStringLiteral("２．「住所変換エラー！」"), QStringLiteral("３．「住所アンマッチ！」"),
         QStringLiteral("４．「一部を除きＯＫ！」"), QStringLiteral("５．「ＯＫ！」"),
         QStringLiteral("６．上記 ２・３"), QStringLiteral("７．上記 ２・３・４")});
    exportChoiceComboBox_->setMaxVisibleItems(8);
    exportChoiceComboBox_->setFixedWidth(180);
    exportButton_ = new QPushButton(QStringLiteral("実行"), exportGroup_);
    exportButton_->setFixedSize(64, 24);
    // Index 0, ［未選択］, is selected at the start, so there is nothing to export until
    // ChooseExportRows sees another index.
    exportButton_->setEnabled(false);
    auto* layout = new QHBoxLayout(exportGroup_);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(exportChoiceComboBox_);
    layout->addWidget(exportButton_);
}

void ResultWindow::ChooseExportRows() {
    if (exportChoiceComboBox_->currentIndex() != 0) {
        platform::Application::SetHintHidePause(kHintHidePause);
        exportButton_->setEnabled(true);
    } else {
        exportButton_->setEnabled(false);
    }
}

void ResultWindow::Export() {
    const auto choice = static_cast<ExportChoice>(exportChoiceComboBox_->currentIndex());
    try {
        // The folder is asked for inside the try block, so an exception derived from
        // std::exception thrown here ends in the same error box as a failed write.
        const std::string folder = platform::DesktopFolder();
        // Without a desktop the name would land at the root of the file system.
        if (folder.empty()) {
            throw platform::EFCreateError(u"");
        }
        // The source is optional and is asked again on each export, so a changed setting takes
        // effect without reopening the window. With no source set the file is CP932.
        const ExportEncoding encoding =
            exportEncodingSource_ ? exportEncodingSource_() : ExportEncoding::Cp932;
        // CreateExportFile settles the name and returns it. The rows flow as pieces from
        // WriteExport through EncodedExport, which turns them into bytes for the new file.
        const std::string name = CreateExportFile(folder, [&](platform::NewFile& file) {
            EncodedExport encoded(encoding, [&](std::string_view bytes) { file.Write(bytes); });
            WriteExport(Results(), choice, [&](std::string_view piece) { encoded.Write(piece); });
        });
        // Reached only when nothing threw: after a failure the choice and the enabled button stay,
        // and the user can press 実行 again.
        exportChoiceComboBox_->setCurrentIndex(0);
        exportButton_->setEnabled(false);
        platform::ShowInformation(
            platform::ui::HandleOf(this),
            u"デスクトップ上に、「" + text::FromAnsi(name) + u"」を作成しました！");
    } catch (const std::exception&) {
        platform::ShowError(platform::ui::HandleOf(this),
                            u"作成しようとしたファイルのエクスポートエラーが発生しました！");
    }
}

}  // namespace velkoria
