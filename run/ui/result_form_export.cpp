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
#include "run/export_file.h"
#include "run/export_text.h"
#include "run/ui/result_form.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

constexpr int kHintHidePause = 10000;

}  // namespace

void TResultForm::CreateExportControls() {
    GroupBox1 = new QGroupBox(QStringLiteral("「結果表示」の内容をエクスポート"), this);
    ComboBox1 = new QComboBox(GroupBox1);
    // Button1Click casts the position in this list to ExportChoice, so the entries and that
    // enumeration have to stay in the same order. Entry 0 stands for no choice and must not reach
    // the export, which is why Button1 is disabled while it shows.
    ComboBox1->addItems(
        {QStringLiteral("［未選択］"), QStringLiteral("１．すべて"),
         QStringLiteral("２．「住所変換エラー！」"), QStringLiteral("３．「住所アンマッチ！」"),
         QStringLiteral("４．「一部を除きＯＫ！」"), QStringLiteral("５．「ＯＫ！」"),
         QStringLiteral("６．上記 ２・３"), QStringLiteral("７．上記 ２・３・４")});
    // There are eight entries, so the open list shows them without scrolling.
    ComboBox1->setMaxVisibleItems(8);
    ComboBox1->setFixedWidth(180);
    Button1 = new QPushButton(QStringLiteral("実行"), GroupBox1);
    Button1->setFixedSize(64, 24);
    Button1->setEnabled(false);
    auto* layout = new QHBoxLayout(GroupBox1);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(ComboBox1);
    layout->addWidget(Button1);
}

void TResultForm::ComboBox1Change() {
    if (ComboBox1->currentIndex() != 0) {
        platform::Application::SetHintHidePause(kHintHidePause);
        Button1->setEnabled(true);
    } else {
        Button1->setEnabled(false);
    }
}

// One message covers the failures caught below, whether they arise in finding the folder, creating
// the file or writing it. The controls are reset only after the file is done, so after a failure
// the same choice can be run again with one click.
void TResultForm::Button1Click() {
    const auto choice = static_cast<ExportChoice>(ComboBox1->currentIndex());
    try {
        const std::string folder = platform::DesktopFolder();
        // Without a desktop the name would land at the root of the file system.
        if (folder.empty()) {
            throw platform::EFCreateError(u"");
        }
        // CreateExportFile returns the name of the file, which the message below shows. The rows
        // reach the file in pieces through the inner callback.
        const std::string name = CreateExportFile(folder, [&](platform::NewFile& file) {
            WriteExport(ResultLines(), choice, [&](std::string_view piece) { file.Write(piece); });
        });
        ComboBox1->setCurrentIndex(0);
        Button1->setEnabled(false);
        platform::ShowInformation(
            platform::ui::HandleOf(this),
            u"デスクトップ上に、「" + text::FromAnsi(name) + u"」を作成しました！");
    } catch (const std::exception&) {
        platform::ShowError(platform::ui::HandleOf(this),
                            u"作成しようとしたファイルのエクスポートエラーが発生しました！");
    }
}

}  // namespace velkoria
