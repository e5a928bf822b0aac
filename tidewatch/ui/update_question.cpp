/*
 * Asks the user whether to install an offered edition. AskToUpdate builds the dialog, runs it
 * until it is closed and turns its result into a bool. The constructor lays out everything at
 * fixed positions, and the two buttons end the dialog through accept and reject.
 */
#include "tidewatch/ui/update_question.h"

#include <QLabel>
#include <QPushButton>

#include "platform/path_text.h"
#include "platform/ui/window_layout.h"

namespace tidewatch {
namespace {

using platform::ui::Place;

QString EditionText(const Edition& edition) { return QString::fromStdString(edition.Text()); }

}  // namespace

// The labels and buttons are made with this dialog as parent, so Qt deletes them along with it.
TUpdateQuestion::TUpdateQuestion(const Edition& current, const Offer& offer) {
    // Not "Velkoria" alone: the launcher finds Velkoria's window by that title.
    setWindowTitle(QStringLiteral("「Velkoria」の更新"));
    // CustomizeWindowHint turns off the default title bar hints, so just the ones named here are
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Set before the labels are made, because the source line below is fitted by measuring text in
    // its label's font.
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setFixedSize(400, 232);

    Message = Place(new QLabel(QStringLiteral("「Velkoria」の新しい版があります。"), this), 16, 16,
                    368, 14);
    CurrentEdition =
        Place(new QLabel(QStringLiteral("お使いの版：%1").arg(EditionText(current)), this), 32, 42,
              352, 14);
    NewEdition =
        Place(new QLabel(QStringLiteral("新しい版：%1").arg(EditionText(offer.edition)), this), 32,
              62, 352, 14);
    // A long folder keeps both ends in sight; the whole of it is the hint.
    const QString source = QString::fromStdU16String(platform::PathText(offer.sourceFolder));
    // Created empty, since its own font metrics are needed to shorten the text.
    Source = Place(new QLabel(this), 32, 82, 352, 14);
    // The folder gets the width that the caption leaves: if the caption took 52 pixels, 300 of the
    // 352 would remain.
    Source->setText(QStringLiteral("入手元：") +
                    Source->fontMetrics().elidedText(
                        source, Qt::ElideMiddle,
                        352 - Source->fontMetrics().horizontalAdvance(QStringLiteral("入手元："))));
    Source->setToolTip(source);
    // This text is fixed and nothing is verified here, so an offer may be shown only after its
    // signature has been checked.
    Signature =
        Place(new QLabel(QStringLiteral("署名：「Velkoria」の配布元の署名を確かめました"), this),
              32, 102, 352, 14);
    Consequence = Place(new QLabel(QStringLiteral("更新すると「Velkoria」を終了し、\n"
                                                  "新しい版を別のフォルダーにインストールして\n"
                                                  "起動します。今すぐ更新しますか？"),
                                   this),
                        16, 130, 368, 54);
    // The buttons end at 296 and 384, which leaves 8 pixels between them and a margin of 16 in the
    // width of 400.
    UpdateButton = Place(new QPushButton(QStringLiteral("更新する(&U)"), this), 216, 198, 80, 22);
    LaterButton = Place(new QPushButton(QStringLiteral("後で(&L)"), this), 304, 198, 80, 22);
    // Enter therefore accepts the update.
    UpdateButton->setDefault(true);
    connect(UpdateButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(LaterButton, &QPushButton::clicked, this, &QDialog::reject);
    platform::ui::CentreOnScreen(*this);
}

void TUpdateQuestion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started by another program, the checker's window would otherwise come
    // up without the keyboard.
    raise();
    activateWindow();
}

bool AskToUpdate(const Edition& current, const Offer& offer) {
    TUpdateQuestion question(current, offer);
    // exec() blocks until the dialog ends. Closing the window or pressing Escape rejects it, so
    // both count as "later".
    return question.exec() == QDialog::Accepted;
}

}  // namespace tidewatch
