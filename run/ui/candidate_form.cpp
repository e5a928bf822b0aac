/*
 * Builds a window-modal dialog that lists postal codes for one result row and copies the chosen
 * one to the clipboard. The constructor makes the controls and wires their signals once;
 * ShowCandidates then refills them for a row and opens the dialog, so one object can serve many
 * rows. The list's current item is the only state the handlers read: it decides whether copying is
 * enabled and what is copied.
 */
#include "run/ui/candidate_form.h"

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

// A row with too few cells gives an empty text here instead of a read past the end of the vector.
QString Cell(const std::vector<std::string>& fields, size_t cell) {
    return cell < fields.size() ? FromAnsi(fields[cell]) : QString();
}

}  // namespace

TCandidateForm::TCandidateForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("郵便番号の候補"));
    setWindowModality(Qt::WindowModal);
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);

    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    // The address is data from the record, so it is shown literally; the label would otherwise
    // guess whether it is rich text.
    Label2->setTextFormat(Qt::PlainText);
    ListView1 = new QTreeWidget(this);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("郵便番号"), QStringLiteral("住所")});
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);
    // The code column keeps its set width and the address column takes up the rest as the dialog
    // is resized.
    ListView1->header()->setStretchLastSection(true);
    ListView1->setColumnWidth(0, kCodeColumnWidth);
    Label3 = new QLabel(this);
    Button1 = new QPushButton(QStringLiteral("コピー(&C)"), this);
    Button2 = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* button : {Button1, Button2}) {
        button->setFixedSize(80, 24);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the list
        // would then press one of them as well as activating the item.
        button->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3, 1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(kClientWidth, kClientHeight);

    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"}, {Label2, "Label2"},   {ListView1, "ListView1"},
        {Label3, "Label3"}, {Button1, "Button1"}, {Button2, "Button2"},
    };
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    using platform::Guarded;
    connect(ListView1, &QTreeWidget::currentItemChanged, this,
            Guarded([this] { ListView1Change(); }));
    connect(ListView1, &QTreeWidget::itemActivated, this, Guarded([this] { Button1Click(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    // Accepting only hides the dialog; the object stays and can be filled again.
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
}

void TCandidateForm::ShowCandidates(const std::vector<std::string>& rowFields,
                                    const std::vector<PostalCodeCandidate>& candidates) {
    Label1->setText(QStringLiteral("郵便番号：") + Cell(rowFields, kPostalCodeCell) +
                    QStringLiteral("（") + Cell(rowFields, kVerdictCell) + QStringLiteral("）"));
    QStringList address;
    // Empty parts are dropped before joining, so unused address cells leave no run of spaces in
    // the label.
    for (const std::string& part : ResultRowAddressParts(rowFields)) {
        if (!part.empty()) {
            address.append(FromAnsi(part));
        }
    }
    Label2->setText(QStringLiteral("住所：") + address.join(u' '));

    ListView1->clear();
    for (const PostalCodeCandidate& candidate : candidates) {
        // The item adds itself to the list given as its parent, and the list owns it from then on
        // and deletes it in clear().
        new QTreeWidgetItem(ListView1, {QString::fromStdString(DashedPostalCode(candidate.code)),
                                        FromAnsi(candidate.address)});
    }
    if (candidates.empty()) {
        Label3->setText(QStringLiteral("この住所に合う郵便番号の候補は見つかりませんでした。"));
    } else {
        Label3->clear();
        // The first candidate is the best one, so making it current lets the user copy it at once.
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    }
    // With no candidates no item becomes current and no signal need come, so the button is updated
    // by hand. The focus then goes to the list, or to the close button when there is nothing to
    // choose.
    ListView1Change();
    (candidates.empty() ? static_cast<QWidget*>(Button2) : ListView1)->setFocus();
    open();
}

void TCandidateForm::ListView1Change() { Button1->setEnabled(ListView1->currentItem() != nullptr); }

// Serves both the button and the activation of a list item. It copies the text as displayed,
// hyphen included: 100-0005, not 1000005.
void TCandidateForm::Button1Click() {
    const QTreeWidgetItem* chosen = ListView1->currentItem();
    if (chosen == nullptr) {
        return;
    }
    QGuiApplication::clipboard()->setText(chosen->text(0));
    Label3->setText(QStringLiteral("「") + chosen->text(0) +
                    QStringLiteral("」をコピーしました。"));
}

}  // namespace velkoria
