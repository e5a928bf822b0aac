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
    addressLabel_->setTextFormat(Qt::PlainText);
    candidateList_ = new QTreeWidget(this);
    candidateList_->setColumnCount(2);
    candidateList_->setHeaderLabels({QStringLiteral("郵便番号"), QStringLiteral("住所")});
    candidateList_->setRootIsDecorated(false);
    candidateList_->setAllColumnsShowFocus(true);
    candidateList_->header()->setStretchLastSection(true);
    candidateList_->setColumnWidth(0, kCodeColumnWidth);
    outcomeLabel_ = new QLabel(this);
    copyButton_ = new QPushButton(QStringLiteral("コピー(&C)"), this);
    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* button : {copyButton_, closeButton_}) {
        button->setFixedSize(80, 24);
        button->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(outcomeLabel_, 1);
    buttons->addWidget(copyButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(codeLabel_);
    layout->addWidget(addressLabel_);
    layout->addWidget(candidateList_, 1);
    layout->addLayout(buttons);
    resize(kClientWidth, kClientHeight);

    const std::pair<QWidget*, const char*> names[] = {
        {codeLabel_, "codeLabel"},         {addressLabel_, "addressLabel"},
        {candidateList_, "candidateList"}, {outcomeLabel_, "outcomeLabel"},
        {copyButton_, "copyButton"},       {closeButton_, "closeButton"},
    };
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    using platform::Guarded;
    connect(candidateList_, &QTreeWidget::currentItemChanged, this,
            Guarded([this] { FollowChosenCandidate(); }));
    connect(candidateList_, &QTreeWidget::itemActivated, this,
            Guarded([this] { CopyChosenCode(); }));
    connect(copyButton_, &QPushButton::clicked, this, Guarded([this] { CopyChosenCode(); }));
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void CandidatesDialog::ShowCandidates(const std::vector<std::string>& rowFields,
                                      const std::vector<PostalCodeCandidate>& candidates) {
    codeLabel_->setText(QStringLiteral("郵便番号：") + Cell(rowFields, kPostalCodeCell) +
                        QStringLiteral("（") + Cell(rowFields, kVerdictCell) +
                        QStringLiteral("）"));
    QStringList address;
    for (const std::string& part : ResultRowAddressParts(rowFields)) {
        if (!part.empty()) {
            address.append(FromAnsi(part));
        }
    }
    addressLabel_->setText(QStringLiteral("住所：") + address.join(u' '));

    candidateList_->clear();
    for (const PostalCodeCandidate& candidate : candidates) {
        new QTreeWidgetItem(candidateList_,
                            {QString::fromStdString(DashedPostalCode(candidate.code)),
                             FromAnsi(candidate.address)});
    }
    if (candidates.empty()) {
        outcomeLabel_->setText(
            QStringLiteral("この住所に合う郵便番号の候補は見つかりませんでした。"));
    } else {
        outcomeLabel_->clear();
        candidateList_->setCurrentItem(candidateList_->topLevelItem(0));
    }
    FollowChosenCandidate();
    (candidates.empty() ? static_cast<QWidget*>(closeButton_) : candidateList_)->setFocus();
    open();
}

void CandidatesDialog::FollowChosenCandidate() {
    copyButton_->setEnabled(candidateList_->currentItem() != nullptr);
}

void CandidatesDialog::CopyChosenCode() {
    const QTreeWidgetItem* chosen = candidateList_->currentItem();
    if (chosen == nullptr) {
        return;
    }
    QGuiApplication::clipboard()->setText(chosen->text(0));
    outcomeLabel_->setText(QStringLiteral("「") + chosen->text(0) +
                           QStringLiteral("」をコピーしました。"));
}

}  // namespace velkoria
