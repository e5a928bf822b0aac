/*
 * Builds the options dialog and moves three settings between its controls and their files: the
 * match level, the tolerance and the business numbers. Showing the dialog runs FormShow, which
 * reads the files, sets the controls and then ready_; from then on a change of a control enables
 * the confirm button. Button1Click writes the choices back and accepts. Each setting has its own
 * TextList, so its file is rewritten in the encoding it was read in. A failed read or write is
 * reported and closes the main window.
 */
#include "options/ui/option_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "options/business_codes_file.h"
#include "options/options_file.h"
#include "options/tolerance_file.h"
#include "platform/exception_report.h"
#include "platform/guarded_run.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/window_handle.h"
#include "platform/ui/window_layout.h"

namespace velkoria {
namespace {

// Each check box below the levels adds a row of 18 pixels to the design's
// 336 x 142; the buttons move down by as much.
constexpr int kClientWidth = 336;
// 142 + 2 * 18 for the two check boxes.
constexpr int kClientHeight = 178;
// With a button height of 20 this leaves 10 pixels below the buttons.
constexpr int kButtonTop = 148;

using platform::ui::Place;

QPushButton* PlainButton(const QString& caption, QWidget* parent, int x) {
    auto* button = Place(new QPushButton(caption, parent), x, kButtonTop, 80, 20);
    // Neither button answers Enter for the dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

TOptionForm::TOptionForm(QWidget& mainWindow, std::string programFolder)
    : mainWindow_(mainWindow), programFolder_(std::move(programFolder)) {
    setWindowTitle(QStringLiteral("オプション"));
    // CustomizeWindowHint turns off the default window hints, so the title bar, system menu and
    // close button have to be named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    platform::ui::SetFormFont(*this, QStringLiteral("Tahoma"), 11);
    setFixedSize(kClientWidth, kClientHeight);

    GroupBox1 =
        Place(new QGroupBox(QStringLiteral("住所照合チェック処理の設定"), this), 8, 8, 320, 88);
    RadioButton1 = Place(
        new QRadioButton(QStringLiteral("すべての照合を行う（都道府県名／市区町村名／町域名）"),
                         GroupBox1),
        8, 24, 304, 17);
    RadioButton2 = Place(new QRadioButton(QStringLiteral("都道府県名の照合を省略する"), GroupBox1),
                         8, 40, 304, 17);
    RadioButton3 =
        Place(new QRadioButton(QStringLiteral("照合を行わない"), GroupBox1), 8, 56, 304, 17);
    // Set before the signals are connected, so it runs no handler. The three buttons share
    // GroupBox1 as parent and so exclude each other.
    RadioButton1->setChecked(true);
    CheckBox1 = Place(new QCheckBox(QStringLiteral("表記ゆれを許容する"), this), 16, 102, 304, 17);
    CheckBox2 =
        Place(new QCheckBox(QStringLiteral("事業所の個別番号も確かめる"), this), 16, 120, 304, 17);
    Button1 = PlainButton(QStringLiteral("確定"), this, 162);
    Button2 = PlainButton(QStringLiteral("キャンセル"), this, 248);
    const std::pair<QWidget*, const char*> names[] = {
        {GroupBox1, "GroupBox1"},       {RadioButton1, "RadioButton1"},
        {RadioButton2, "RadioButton2"}, {RadioButton3, "RadioButton3"},
        {CheckBox1, "CheckBox1"},       {CheckBox2, "CheckBox2"},
        {Button1, "Button1"},           {Button2, "Button2"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    for (QWidget* caption : std::initializer_list<QWidget*>{RadioButton1, RadioButton2,
                                                            RadioButton3, CheckBox1, CheckBox2}) {
        platform::ui::FitCaption(*caption);
    }

    // One choice toggles two radio buttons, the one going off and the one going on; the test of
    // `checked` lets just the second through. toggled also fires for setChecked, which is why
    // ready_ is needed.
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                platform::RunGuarded([this] { RadioButton1Click(); });
            }
        });
    }
    for (QCheckBox* box : {CheckBox1, CheckBox2}) {
        connect(box, &QCheckBox::toggled, this, platform::Guarded([this] { RadioButton1Click(); }));
    }
    connect(Button1, &QPushButton::clicked, this, platform::Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    platform::ui::CentreOnScreen(*this);
}

TOptionForm::~TOptionForm() = default;

void TOptionForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; reading the files then would overwrite choices not yet confirmed.
    if (!event->spontaneous()) {
        platform::RunGuarded([this] { FormShow(); });
    }
}

void TOptionForm::FormShow() {
    // Until the stored choice is on show, a checked radio button is the
    // dialog's own doing and "確定" stays off.
    ready_ = false;
    Button1->setEnabled(false);
    try {
        // May create or repair setup.dat, so even showing the dialog can fail with a write error.
        const MatchLevel level = ReadMatchLevel(programFolder_, lines_);
        QRadioButton* stored = level == MatchLevel::SkipPrefecture ? RadioButton2
                               : level == MatchLevel::NoMatching   ? RadioButton3
                                                                   : RadioButton1;
        stored->setChecked(true);
        stored->setFocus();
        storedTolerance_ = ReadTolerance(programFolder_, toleranceLines_);
        CheckBox1->setChecked(storedTolerance_);
        storedBusinessCodes_ = ReadBusinessCodes(programFolder_, businessCodesLines_);
        CheckBox2->setChecked(storedBusinessCodes_);
    } catch (const platform::Exception& failure) {
        platform::ReportException(platform::ui::HandleOf(this), failure);
        mainWindow_.close();
        // Leaves ready_ false, so the confirm button stays off after a failed read.
        return;
    }
    ready_ = true;
}

void TOptionForm::RadioButton1Click() {
    if (ready_) {
        // Stays enabled even when the user goes back to the stored choice; the next FormShow turns
        // it off.
        Button1->setEnabled(true);
    }
}

void TOptionForm::Button1Click() {
    const MatchLevel level = RadioButton1->isChecked()   ? MatchLevel::All
                             : RadioButton2->isChecked() ? MatchLevel::SkipPrefecture
                                                         : MatchLevel::NoMatching;
    try {
        // Written without a comparison, unlike the two below: an untouched check box leaves its
        // file alone, so a missing one stays missing.
        WriteMatchLevel(programFolder_, level, lines_);
        if (CheckBox1->isChecked() != storedTolerance_) {
            WriteTolerance(programFolder_, CheckBox1->isChecked(), toleranceLines_);
            // Updated after the write, so a write that throws keeps the old value. The files are
            // written one by one: a failure here leaves the new level in setup.dat.
            storedTolerance_ = CheckBox1->isChecked();
        }
        if (CheckBox2->isChecked() != storedBusinessCodes_) {
            WriteBusinessCodes(programFolder_, CheckBox2->isChecked(), businessCodesLines_);
            storedBusinessCodes_ = CheckBox2->isChecked();
        }
    } catch (const platform::Exception& failure) {
        platform::ReportException(platform::ui::HandleOf(this), failure,
                                  platform::ReportEnding::AbortOperation);
        mainWindow_.close();
        return;
    }
    accept();
}

}  // namespace velkoria
