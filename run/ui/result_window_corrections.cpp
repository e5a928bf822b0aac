// The result window's corrected copy of the book: the counts above the grid,
// rows corrected one by one or all those with a sure code, and the save.
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/exceptions.h"
#include "platform/guarded_run.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/save_file_dialog.h"
#include "platform/ui/window_handle.h"
#include "run/corrected_copy_name.h"
#include "run/corrected_copy_save.h"
#include "run/ui/result_table_model.h"
#include "run/ui/result_window.h"
#include "run/ui/verdict_bar.h"
#include "run/verdict_counts.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

// The wait cursor while the window works without taking messages.
class BusyCursor {
  public:
    // Override cursors form a stack, so each one set has to be restored exactly once; the
    // destructor sees to that when an exception leaves the block as well.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, so copying is ruled out.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Takes `marked` apart from `found`, because rows that already have a correction are in
// found.codes but not in the number asked about. With 1 marked, 1 several and 1 none, the bracket
// reads 候補が複数 1件、候補なし 1件は修正しません.
std::u16string CorrectAllQuestion(std::size_t marked, const SureCorrections& found) {
    std::u16string question = u"候補が一つに絞れる " + text::DecimalText(marked) +
                              u"件の郵便番号を、その候補に修正します。\n（候補が複数 " +
                              text::DecimalText(found.several) + u"件、候補なし " +
                              text::DecimalText(found.none) + u"件";
    // This part is left out at zero, while the other two counts are shown even then.
    if (found.codeIsRight > 0) {
        question +=
            u"、番号は正しく住所に誤りがあるもの " + text::DecimalText(found.codeIsRight) + u"件";
    }
    return question + u"は修正しません）\n\n修正しますか？";
}

}  // namespace

void ResultWindow::CreateCorrectionControls() {
    correctionGroup_ = new QGroupBox(QStringLiteral("住所録の郵便番号を修正"), this);
    correctAllButton_ =
        new QPushButton(QStringLiteral("候補が一つの行をすべて修正(&A)..."), correctionGroup_);
    saveCopyButton_ =
        new QPushButton(QStringLiteral("修正した住所録を保存(&V)..."), correctionGroup_);
    // Both start disabled, as there are no rows yet; ShowSummary enables them.
    for (QPushButton* button : {correctAllButton_, saveCopyButton_}) {
        button->setFixedHeight(24);
        button->setEnabled(false);
    }
    auto* layout = new QHBoxLayout(correctionGroup_);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(correctAllButton_);
    layout->addWidget(saveCopyButton_);
    using platform::Guarded;
    connect(correctAllButton_, &QPushButton::clicked, this, Guarded([this] { CorrectAllSure(); }));
    connect(saveCopyButton_, &QPushButton::clicked, this, Guarded([this] { SaveCorrectedCopy(); }));
}

bool ResultWindow::CopyPossible() const {
    // Columns are counted from 1, so a postal code column of 0 means that there is no column to
    // write a correction into.
    return !book_.path.empty() && book_.mapping.postalCodeColumn > 0 && model_->rowCount() > 0;
}

// Must be called after each change of the rows or corrections, since nothing here listens to the
// model. It also reads sureCorrectionSource_, so a source set after ShowResults enables the button
// only at the next call.
void ResultWindow::ShowSummary() {
    const VerdictCounts counts(model_->Rows());
    const std::size_t corrected = model_->Corrections().size();
    summaryLabel_->setText(QString::fromStdU16String(counts.Line() + u"　修正 " +
                                                     text::DecimalText(corrected) + u"件"));
    verdictBar_->SetCounts(counts);
    verdictBar_->setToolTip(summaryLabel_->text());
    correctAllButton_->setEnabled(CopyPossible() && sureCorrectionSource_ != nullptr);
    saveCopyButton_->setEnabled(CopyPossible() && corrected > 0);
}

void ResultWindow::CorrectRow(int row, const std::string& code) {
    model_->Correct(row, code);
    ShowSummary();
}

void ResultWindow::UndoRowCorrection(int row) {
    model_->UndoCorrection(row);
    ShowSummary();
}

// Looks the codes up, counts the rows still open, asks, and only then changes the model; a failure
// or a No leaves the corrections as they were.
void ResultWindow::CorrectAllSure() {
    if (!CopyPossible() || !sureCorrectionSource_) {
        return;
    }
    SureCorrections found;
    try {
        // Lives inside the try block, so the normal cursor is back before an error box opens.
        BusyCursor busy;
        found = sureCorrectionSource_(model_->Rows());
    } catch (const platform::Exception& failure) {
        platform::ShowError(platform::ui::HandleOf(this),
                            u"郵便番号の候補を調べられませんでした！\n" + failure.Message());
        return;
    }
    // The rows the user has corrected by hand keep their code.
    std::size_t marked = 0;
    for (const auto& [row, code] : found.codes) {
        marked += model_->Corrections().CodeOf(row) == nullptr ? 1 : 0;
    }
    // Reached both when no row has a sure code and when those that have one are already corrected.
    if (marked == 0) {
        platform::ShowInformation(platform::ui::HandleOf(this),
                                  u"候補が一つに絞れる行で、まだ修正していないものはありません。");
        return;
    }
    if (!platform::Confirm(platform::ui::HandleOf(this), CorrectAllQuestion(marked, found))) {
        return;
    }
    // The full list goes to the model, not just the rows counted; the number in the question
    // relies on CorrectAll passing over rows that already have a code.
    model_->CorrectAll(found.codes);
    ShowSummary();
}

void ResultWindow::SaveCorrectedCopy() {
    if (!CopyPossible() || model_->Corrections().empty()) {
        return;
    }
    const CorrectedCopyName proposed = ProposeCorrectedCopyName(platform::PathText(book_.path));
    // Kept outside the loop so that a refused name can be carried into the next round.
    platform::SaveFileDialog dialog{
        .owner = platform::ui::HandleOf(this),
        .title = u"修正した住所録を保存",
        .filter = u"CSVファイル(*.csv)|*.csv",
        .initialFolder = proposed.folder,
        .fileName = proposed.fileName,
    };
    // Goes round again only when the name is taken; cancelling, an error, a changed book and a
    // finished save all return.
    for (;;) {
        const std::optional<std::u16string> chosen = platform::RunSaveFileDialog(dialog);
        if (!chosen) {
            return;
        }
        const std::string path = platform::PathFromText(*chosen);
        CorrectedCopySave save;
        try {
            BusyCursor busy;
            // The namespace is needed: inside the class the plain name means this method, which
            // hides the free function.
            save = velkoria::SaveCorrectedCopy(book_, model_->Corrections(), path);
        } catch (const platform::Exception& failure) {
            platform::ShowError(platform::ui::HandleOf(this),
                                u"修正した住所録を保存できませんでした！\n" + failure.Message());
            return;
        }
        switch (save.outcome) {
            case CorrectedCopySave::Outcome::NameTaken:
                platform::ShowError(
                    platform::ui::HandleOf(this),
                    u"同じ名前のファイルが既にあります。別の名前を指定してください。");
                // The whole path chosen goes back as the file name, so the folder is cleared; the
                // user can then edit the refused name instead of starting over.
                dialog.initialFolder.clear();
                dialog.fileName = *chosen;
                // `continue` acts on the loop and asks again, whereas the `break` of the Saved
                // case just leaves the switch and goes on to the message.
                continue;
            case CorrectedCopySave::Outcome::BookChanged:
                platform::ShowError(platform::ui::HandleOf(this),
                                    u"住所録が診断の後で変更されたため、修正した住所録を保存できま"
                                    u"せん！\nもう一度診断してから保存してください。");
                // Another file name would not help here, so the dialog is not shown again.
                return;
            case CorrectedCopySave::Outcome::Saved:
                break;
        }
        std::u16string told = u"修正した住所録を保存しました！\n" + *chosen +
                              u"\n\n郵便番号を修正 " + text::DecimalText(save.written) + u"件";
        // Corrections that could not be written into their field are mentioned only when there are
        // some.
        if (save.kept > 0) {
            told += u"（欄の書式のため未修正 " + text::DecimalText(save.kept) + u"件）";
        }
        if (!copyOpener_) {
            platform::ShowInformation(platform::ui::HandleOf(this), told);
            return;
        }
        // The result and the question share one box, so the user learns of the save even when
        // answering No.
        if (platform::Confirm(platform::ui::HandleOf(this),
                              told + u"\n\n保存した住所録を、同じ列の設定で続けて診断しますか？")) {
            copyOpener_(path, book_);
        }
        return;
    }
}

}  // namespace velkoria
