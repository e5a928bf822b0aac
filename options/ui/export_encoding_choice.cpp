/*
 * Shows the export encoding as a two-item combo box and tracks what is on disk. ShowStored reads
 * the setting and selects its item; StoreIfChanged compares the selection with that value and
 * writes on a difference, so ShowStored has to come first.
 */
#include "options/ui/export_encoding_choice.h"

#include <QComboBox>
#include <QLabel>

#include "platform/ui/caption_fit.h"
#include "platform/ui/window_layout.h"
#include "run/export_encoding.h"

namespace velkoria {
namespace {

// Positions in the combo box, which must match the order in addItems.
constexpr int kCodePage932 = 0;
constexpr int kUtf8WithBom = 1;

}  // namespace

ExportEncodingChoice::ExportEncodingChoice(QWidget* parent, std::string programFolder,
                                           std::function<void()> changed)
    : QWidget(parent), programFolder_(std::move(programFolder)) {
    auto* label = platform::ui::Place(
        new QLabel(QStringLiteral("エクスポートの文字コード："), this), 0, 2, 144, 17);
    comboBox_ = platform::ui::Place(new QComboBox(this), 148, 0, 156, 20);
    comboBox_->addItems({QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8（BOM付き）")});
    setObjectName(QStringLiteral("exportEncodingRow"));
    comboBox_->setObjectName(QStringLiteral("exportEncodingComboBox"));
    label->setBuddy(comboBox_);
    platform::ui::FitCaption(*label);
    setFocusProxy(comboBox_);
    // Connected after addItems, since the first item added to an empty combo box becomes the
    // current one and would already call `changed`.
    connect(comboBox_, &QComboBox::currentIndexChanged, this,
            [changed = std::move(changed)] { changed(); });
}

void ExportEncodingChoice::ShowStored() {
    storedUtf8_ = ReadWindowExportInUtf8WithBom(programFolder_, lines_);
    comboBox_->setCurrentIndex(storedUtf8_ ? kUtf8WithBom : kCodePage932);
}

void ExportEncodingChoice::StoreIfChanged() {
    const bool utf8 = comboBox_->currentIndex() == kUtf8WithBom;
    if (utf8 != storedUtf8_) {
        WriteWindowExportInUtf8WithBom(programFolder_, utf8, lines_);
        // Not reached when the write throws, so a failed change is tried again at the next call.
        storedUtf8_ = utf8;
    }
}

}  // namespace velkoria
