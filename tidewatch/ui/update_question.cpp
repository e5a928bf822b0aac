#include "tidewatch/ui/update_question.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/window_layout.h"

namespace tidewatch {
namespace {

using platform::ui::Place;

QString EditionText(const Edition& edition) { return QString::fromStdString(edition.Text()); }

}  // namespace

TUpdateQuestion::TUpdateQuestion(const Edition& current, const Edition& offered) {
    // Not "Velkoria" alone: the launcher finds Velkoria's window by that title.
    setWindowTitle(QStringLiteral("「Velkoria」の更新"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setFixedSize(320, 190);

    Message = Place(new QLabel(QStringLiteral("「Velkoria」の新しい版があります。"), this), 16, 16,
                    288, 14);
    CurrentEdition =
        Place(new QLabel(QStringLiteral("お使いの版：%1").arg(EditionText(current)), this), 32, 42,
              272, 14);
    NewEdition = Place(new QLabel(QStringLiteral("新しい版：%1").arg(EditionText(offered)), this),
                       32, 62, 272, 14);
    Consequence = Place(new QLabel(QStringLiteral("更新すると「Velkoria」を終了し、\n"
                                                  "新しい版を別のフォルダーにインストールして\n"
                                                  "起動します。今すぐ更新しますか？"),
                                   this),
                        16, 90, 288, 54);
    UpdateButton = Place(new QPushButton(QStringLiteral("更新する(&U)"), this), 136, 156, 80, 22);
    LaterButton = Place(new QPushButton(QStringLiteral("後で(&L)"), this), 224, 156, 80, 22);
    UpdateButton->setDefault(true);
    connect(UpdateButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(LaterButton, &QPushButton::clicked, this, &QDialog::reject);
    platform::ui::CentreOnScreen(*this);
}

bool AskToUpdate(const Edition& current, const Edition& offered) {
    TUpdateQuestion question(current, offered);
    return question.exec() == QDialog::Accepted;
}

}  // namespace tidewatch
