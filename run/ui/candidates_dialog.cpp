/*
 * Builds a window-modal dialog that lists postal codes for one result row and lets the user copy
 * one, correct the row to it or take the correction back. ShowCandidates stores the row's texts,
 * its present correction and two callbacks, fills the list and opens the dialog. The dialog does
 * not change the row itself: it calls the callbacks and keeps its own copy of the corrected code,
 * from which the heading and the buttons are refreshed after each action. An empty corrected code
 * means that the row is not corrected.
 */
#include "run/ui/candidates_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/guarded_run.h"
#include "platform/ui/window_layout.h"
#include "run/code_suggestions.h"
#include "run/result_row.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

constexpr int kClientWidth = 520;
constexpr int kClientHeight = 240;
constexpr int kCodeColumnWidth = 80;

QString FromAnsi(std::string_view text) { return QString::fromStdU16String(text::FromAnsi(text)); }

// Gives an empty text for a cell the row does not have, so a short row is shown with gaps and is
// not read past its end.
QString Cell(const std::vector<std::string>& fields, size_t cell) {
    return cell < fields.size() ? FromAnsi(fields[cell]) : QString();
}

}  // namespace

CandidatesDialog::CandidatesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("郵便番号の候補"));
    setWindowModality(Qt::WindowModal);
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);

    codeLabel_ = new QLabel(this);
    addressLabel_ = new QLabel(this);
    // Record text is shown as it stands, without the label's guess at rich text.
    addressLabel_->setTextFormat(Qt::PlainText);
    candidateList_ = new QTreeWidget(this);
    candidateList_->setColumnCount(2);
    candidateList_->setHeaderLabels({QStringLiteral("郵便番号"), QStringLiteral("住所")});
    candidateList_->setRootIsDecorated(false);
    candidateList_->setAllColumnsShowFocus(true);
    candidateList_->header()->setStretchLastSection(true);
    candidateList_->setColumnWidth(0, kCodeColumnWidth);
    outcomeLabel_ = new QLabel(this);
    correctButton_ = new QPushButton(QStringLiteral("この番号に修正(&F)"), this);
    undoButton_ = new QPushButton(QStringLiteral("修正を取り消す"), this);
    copyButton_ = new QPushButton(QStringLiteral("コピー(&C)"), this);
    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* button : {correctButton_, undoButton_}) {
        button->setFixedSize(120, 24);
    }
    for (QPushButton* button : {copyButton_, closeButton_}) {
        button->setFixedSize(80, 24);
    }
    for (QPushButton* button : {correctButton_, undoButton_, copyButton_, closeButton_}) {
        // No button may answer Enter by itself: Enter in the list is meant to copy, and an
        // auto-default button, such as the one that corrects the row, could be pressed along with
        // it.
        button->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(correctButton_);
    buttons->addWidget(undoButton_);
    buttons->addStretch(1);
    buttons->addWidget(copyButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(codeLabel_);
    layout->addWidget(addressLabel_);
    layout->addWidget(candidateList_, 1);
    layout->addWidget(outcomeLabel_);
    layout->addLayout(buttons);
    resize(kClientWidth, kClientHeight);

    const std::pair<QWidget*, const char*> names[] = {
        {codeLabel_, "codeLabel"},         {addressLabel_, "addressLabel"},
        {candidateList_, "candidateList"}, {outcomeLabel_, "outcomeLabel"},
        {correctButton_, "correctButton"}, {undoButton_, "undoButton"},
        {copyButton_, "copyButton"},       {closeButton_, "closeButton"},
    };
    // The object names let code outside the class find these private controls.
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    using platform::Guarded;
    connect(candidateList_, &QTreeWidget::currentItemChanged, this,
            Guarded([this] { FollowChosenCandidate(); }));
    // Enter or a double click on a candidate copies it; correcting the row always takes the
    // button.
    connect(candidateList_, &QTreeWidget::itemActivated, this,
            Guarded([this] { CopyChosenCode(); }));
    connect(copyButton_, &QPushButton::clicked, this, Guarded([this] { CopyChosenCode(); }));
    connect(correctButton_, &QPushButton::clicked, this,
            Guarded([this] { CorrectToChosenCode(); }));
    connect(undoButton_, &QPushButton::clicked, this, Guarded([this] { UndoCorrection(); }));
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void CandidatesDialog::ShowCandidates(const std::vector<std::string>& rowFields,
                                      const std::vector<PostalCodeCandidate>& candidates,
                                      const std::string* correctedCode, Correct correct,
                                      Undo undo) {
    // The row's state is stored before anything is shown, since ShowCode and FollowChosenCandidate
    // read these members. Each call replaces what was kept for the row before, callbacks included.
    bookCode_ = Cell(rowFields, kPostalCodeCell);
    verdict_ = Cell(rowFields, kVerdictCell);
    // A null pointer means that the row has no correction. The code is copied, so the caller's
    // string need not outlive the call.
    correctedCode_ = correctedCode != nullptr ? *correctedCode : std::string();
    correct_ = std::move(correct);
    undo_ = std::move(undo);
    ShowCode();
    QStringList address;
    // Only the filled address cells are joined, so empty ones add no spaces.
    for (const std::string& part : ResultRowAddressParts(rowFields)) {
        if (!part.empty()) {
            address.append(FromAnsi(part));
        }
    }
    addressLabel_->setText(QStringLiteral("住所：") + address.join(u' '));

    candidateList_->clear();
    for (const PostalCodeCandidate& candidate : candidates) {
        auto* item = new QTreeWidgetItem(candidateList_,
                                         {QString::fromStdString(DashedPostalCode(candidate.code)),
                                          FromAnsi(candidate.address)});
        // The column shows the code with a hyphen, while the callback expects seven digits. The
        // plain code is kept beside the text so that it need not be parsed back out.
        item->setData(0, Qt::UserRole, QString::fromStdString(candidate.code));
    }
    if (candidates.empty()) {
        outcomeLabel_->setText(
            QStringLiteral("この住所に合う郵便番号の候補は見つかりませんでした。"));
    } else {
        outcomeLabel_->clear();
        candidateList_->setCurrentItem(candidateList_->topLevelItem(0));
    }
    // An empty list makes no item current and may send no signal, and the undo button depends on
    // the stored correction and not on the list, so the buttons are set here in either case.
    FollowChosenCandidate();
    (candidates.empty() ? static_cast<QWidget*>(closeButton_) : candidateList_)->setFocus();
    open();
}

// A corrected row shows both codes: 100-0002 corrected to 1000005 reads 100-0002 → 100-0005,
// followed by the verdict in brackets. The verdict stays that of the run, as nothing is checked
// again here.
void CandidatesDialog::ShowCode() {
    QString code = QStringLiteral("郵便番号：") + bookCode_;
    if (!correctedCode_.empty()) {
        code += QStringLiteral(" → ") + QString::fromStdString(DashedPostalCode(correctedCode_));
    }
    codeLabel_->setText(code + QStringLiteral("（") + verdict_ + QStringLiteral("）"));
}

// Must be called after each change to correctedCode_, as only changes of the current item arrive
// by signal. An empty callback keeps its button disabled even when there is something to correct
// or undo.
void CandidatesDialog::FollowChosenCandidate() {
    const bool chosen = candidateList_->currentItem() != nullptr;
    copyButton_->setEnabled(chosen);
    correctButton_->setEnabled(chosen && correct_ != nullptr);
    undoButton_->setEnabled(!correctedCode_.empty() && undo_ != nullptr);
}

// Copies the hyphenated text of the column and leaves the row's correction alone.
void CandidatesDialog::CopyChosenCode() {
    const QTreeWidgetItem* chosen = candidateList_->currentItem();
    if (chosen == nullptr) {
        return;
    }
    QGuiApplication::clipboard()->setText(chosen->text(0));
    outcomeLabel_->setText(QStringLiteral("「") + chosen->text(0) +
                           QStringLiteral("」をコピーしました。"));
}

void CandidatesDialog::CorrectToChosenCode() {
    const QTreeWidgetItem* chosen = candidateList_->currentItem();
    // The disabled button already prevents this; the check also keeps an empty std::function from
    // being called, which would throw.
    if (chosen == nullptr || !correct_) {
        return;
    }
    // A second correction replaces the first, while bookCode_ keeps the code the record came with.
    correctedCode_ = chosen->data(0, Qt::UserRole).toString().toStdString();
    correct_(correctedCode_);
    ShowCode();
    // The message also tells the user that the new code goes into a copy of the address book, and
    // only on saving.
    outcomeLabel_->setText(QStringLiteral("郵便番号を「") + chosen->text(0) +
                           QStringLiteral("」に修正しました。保存すると住所録の写しに入ります。"));
    FollowChosenCandidate();
}

void CandidatesDialog::UndoCorrection() {
    if (correctedCode_.empty() || !undo_) {
        return;
    }
    // The callback runs before the dialog forgets the correction; if it throws, the heading and
    // the undo button still show the row as corrected.
    undo_();
    correctedCode_.clear();
    ShowCode();
    outcomeLabel_->setText(QStringLiteral("修正を取り消しました。"));
    // With the corrected code now empty this disables the undo button, while the chosen candidate
    // can still be copied or corrected to again.
    FollowChosenCandidate();
}

}  // namespace velkoria
