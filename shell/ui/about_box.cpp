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

constexpr int kClientWidth = 298;
constexpr int kClientHeight = 244;

// The program's picture: a postal mark on a red card, with a green tick for
// a code that checks out.
QPixmap ProgramPicture() {
    QImage picture(64, 64, QImage::Format_RGB888);
    picture.fill(QColor(236, 233, 216));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 20, 20), 2));
    painter.setBrush(QColor(200, 40, 40));
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(14, 14, 36, 6));
    painter.drawRect(QRectF(14, 25, 36, 6));
    painter.drawRect(QRectF(29, 25, 6, 26));
    painter.setPen(QPen(QColor(40, 170, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(38, 46), QPointF(45, 53), QPointF(58, 36)}));
    return QPixmap::fromImage(picture);
}

QLabel* Text(const QString& caption, QWidget* parent, int x, int y, int width, int height) {
    return Place(new QLabel(caption, parent), x, y, width, height);
}

}  // namespace

TAboutBox::TAboutBox(QWidget& mainWindow, const std::string& programFolder) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    platform::ui::SetFormFont(*this, QStringLiteral("ＭＳ Ｐゴシック"), 12);
    setFixedSize(kClientWidth, kClientHeight);
    CreateControls();
    platform::ui::CentreOnScreen(*this);
    LoadTexts(mainWindow, programFolder);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::CreateControls() {
    Panel1 = Place(new QFrame(this), 8, 8, 282, 192);
    // A lowered outer and a raised inner bevel: an etched groove.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    ProgramIcon = Place(new QLabel(Panel1), 16, 16, 64, 64);
    ProgramIcon->setPixmap(ProgramPicture());
    ProgramIcon->setScaledContents(true);
    ProductName1 = Text(QStringLiteral("住所録診断ツール"), Panel1, 89, 24, 97, 12);
    ProductName2 = Text(QStringLiteral("Velkoria"), Panel1, 89, 40, 177, 15);
    QFont large = ProductName2->font();
    large.setPixelSize(15);
    large.setBold(true);
    ProductName2->setFont(large);
    Version = Text(QStringLiteral("Version 1.0.0"), Panel1, 89, 60, 177, 12);
    Version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataBase =
        Text(QStringLiteral("データベース：平成xx年xx月xx日更新版"), Panel1, 8, 104, 266, 12);
    DataBase->setAlignment(Qt::AlignCenter);
    BusinessDataBase = Text(QString(), Panel1, 8, 120, 266, 12);
    BusinessDataBase->setAlignment(Qt::AlignCenter);
    Copyright = Text(QStringLiteral("© Velkoria Project"), Panel1, 81, 156, 115, 12);

    OKButton = Place(new QPushButton(QStringLiteral("閉じる"), this), 210, 216, 80, 20);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    const std::pair<QWidget*, const char*> names[] = {{Panel1, "Panel1"},
                                                      {ProgramIcon, "ProgramIcon"},
                                                      {ProductName1, "ProductName1"},
                                                      {ProductName2, "ProductName2"},
                                                      {Version, "Version"},
                                                      {DataBase, "DataBase"},
                                                      {BusinessDataBase, "BusinessDataBase"},
                                                      {Copyright, "Copyright"},
                                                      {OKButton, "OKButton"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    for (QWidget* caption :
         std::initializer_list<QWidget*>{ProductName1, ProductName2, Copyright}) {
        platform::ui::FitCaption(*caption);
    }
}

void TAboutBox::LoadTexts(QWidget& mainWindow, const std::string& programFolder) {
    try {
        LoadLines(lines_, programFolder + platform::kPathSeparator + "help" +
                              platform::kPathSeparator + "about.dat");
        Version->setText(QString::fromStdU16String(ListItem(lines_.lines, 0)));
        DataBase->setText(QString::fromStdU16String(ListItem(lines_.lines, 1)));
        if (lines_.lines.size() > 2) {
            BusinessDataBase->setText(QString::fromStdU16String(lines_.lines[2]));
        }
    } catch (const platform::Exception& failure) {
        // The box is made before any window is shown: its report stands alone
        // and above the others.
        platform::ReportException(nullptr, failure, platform::ReportEnding::EndApplication, true);
        mainWindow.close();
    }
}

void TAboutBox::OKButtonClick() { accept(); }

}  // namespace velkoria
