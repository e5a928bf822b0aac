/*
 * Builds the version box: a fixed-size dialog with a painted picture, captions at fixed positions
 * and a close button. The constructor sets the window up, creates the controls with provisional
 * texts and then replaces some of those with lines from help/about.dat. The controls must exist
 * before the texts are loaded, since loading writes straight into the labels. If the texts cannot
 * be loaded, the failure is reported and the main window is closed.
 */
#include "shell/ui/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "input/list_item.h"
#include "platform/exception_report.h"
#include "platform/files.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/window_layout.h"

namespace velkoria {
namespace {

using platform::ui::Place;

// The size leaves a margin of 8 around the controls: the panel spans 8 + 282 + 8 = 298 across, and
// the button ends at 216 + 20 + 8 = 244 down.
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 244;

// The program's picture: a postal mark on a red card, with a green tick for
// a code that checks out.
QPixmap ProgramPicture() {
    // A new QImage has undefined pixels and this format has no transparency, so the fill must come
    // first; it is what shows around the card's rounded corners.
    QImage picture(64, 64, QImage::Format_RGB888);
    picture.fill(QColor(236, 233, 216));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 20, 20), 2));
    painter.setBrush(QColor(200, 40, 40));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Two bars and a stem form the postal mark. The bars run from 14 to 50 and the stem from 29 to
    // 35, so both are centred on 32, the middle of the picture.
    painter.drawRect(QRectF(14, 14, 36, 6));
    painter.drawRect(QRectF(14, 25, 36, 6));
    painter.drawRect(QRectF(29, 25, 6, 26));
    painter.setPen(QPen(QColor(40, 170, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Drawn last so that the tick lies over the mark and the card.
    painter.drawPolyline(QPolygonF({QPointF(38, 46), QPointF(45, 53), QPointF(58, 36)}));
    return QPixmap::fromImage(picture);
}

// The parent given to the label owns and deletes it, so callers need not free the result.
QLabel* Text(const QString& caption, QWidget* parent, int x, int y, int width, int height) {
    return Place(new QLabel(caption, parent), x, y, width, height);
}

}  // namespace

AboutBox::AboutBox(QWidget& mainWindow, const std::string& programFolder) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    // CustomizeWindowHint switches off the default decorations, leaving the title, the system menu
    // and the close button that are named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Set before the controls are made, because CreateControls derives the larger product name
    // from the inherited font.
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();
    platform::ui::CentreOnScreen(*this);
    LoadTexts(mainWindow, programFolder);
}

AboutBox::~AboutBox() = default;

void AboutBox::CreateControls() {
    panel_ = Place(new QFrame(this), 8, 8, 282, 192);
    // A lowered outer and a raised inner bevel: an etched groove.
    panel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    programIcon_ = Place(new QLabel(panel_), 16, 16, 64, 64);
    programIcon_->setPixmap(ProgramPicture());
    programIcon_->setScaledContents(true);
    productDescription_ = Text(QStringLiteral("住所録診断ツール"), panel_, 89, 24, 97, 12);
    productName_ = Text(QStringLiteral("Velkoria"), panel_, 89, 40, 177, 15);
    QFont large = productName_->font();
    large.setPixelSize(15);
    large.setBold(true);
    productName_->setFont(large);
    versionLabel_ = Text(QStringLiteral("Version 1.0.0"), panel_, 89, 60, 177, 12);
    versionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A provisional text, which LoadTexts replaces with the second line of about.dat.
    postalDataEditionLabel_ =
        Text(QStringLiteral("データベース：平成xx年xx月xx日更新版"), panel_, 8, 104, 266, 12);
    postalDataEditionLabel_->setAlignment(Qt::AlignCenter);
    // Stays empty when about.dat has no third line.
    businessDataEditionLabel_ = Text(QString(), panel_, 8, 120, 266, 12);
    businessDataEditionLabel_->setAlignment(Qt::AlignCenter);
    copyrightLabel_ = Text(QStringLiteral("© Velkoria Project"), panel_, 81, 156, 115, 12);

    closeButton_ = Place(new QPushButton(QStringLiteral("閉じる"), this), 210, 216, 80, 20);
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    const std::pair<QWidget*, const char*> names[] = {
        {panel_, "panel"},
        {programIcon_, "programIcon"},
        {productDescription_, "productDescription"},
        {productName_, "productName"},
        {versionLabel_, "versionLabel"},
        {postalDataEditionLabel_, "postalDataEditionLabel"},
        {businessDataEditionLabel_, "businessDataEditionLabel"},
        {copyrightLabel_, "copyrightLabel"},
        {closeButton_, "closeButton"}};
    // With object names the controls can be found from outside, for example through findChild.
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    // This comes after the product name has its bold font, so that the fit is made for the final
    // look. The labels that LoadTexts fills are left out and keep their full width, within which
    // their text is aligned.
    for (QWidget* caption :
         std::initializer_list<QWidget*>{productDescription_, productName_, copyrightLabel_}) {
        platform::ui::FitCaption(*caption);
    }
}

void AboutBox::LoadTexts(QWidget& mainWindow, const std::string& programFolder) {
    try {
        // When this throws, the labels keep their provisional texts, as none has been set yet.
        LoadLines(lines_, programFolder + platform::kPathSeparator + "help" +
                              platform::kPathSeparator + "about.dat");
        versionLabel_->setText(QString::fromStdU16String(ListItem(lines_.lines, 0)));
        postalDataEditionLabel_->setText(QString::fromStdU16String(ListItem(lines_.lines, 1)));
        // The third line is optional, so it is read only when present; the first two are asked for
        // in any case.
        if (lines_.lines.size() > 2) {
            businessDataEditionLabel_->setText(QString::fromStdU16String(lines_.lines[2]));
        }
    } catch (const platform::Exception& failure) {
        // The box is made before any window is shown: its report stands alone
        // and above the others.
        platform::ReportException(nullptr, failure, platform::ReportEnding::EndApplication, true);
        // Closed after the report has been shown. The exception goes no further, so the
        // constructor still completes and the box exists.
        mainWindow.close();
    }
}

}  // namespace velkoria
