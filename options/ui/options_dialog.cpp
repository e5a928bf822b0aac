/*
 * Builds a fixed-size dialog over four stored settings and moves them between controls and files.
 * Showing the window reads each setting into its control while ready_ is off; from then on a
 * change by the user reaches FollowUserChange, which turns "確定" on, and that button alone leads to
 * StoreChoice and the writes. The lines and values kept from the read are what the write starts
 * from, so a showing has to come before a store.
 */
#include "options/ui/options_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "options/business_codes_file.h"
#include "options/options_file.h"
#include "options/tolerance_file.h"
#include "options/ui/export_encoding_choice.h"
#include "platform/exception_report.h"
#include "platform/guarded_run.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/window_handle.h"
#include "platform/ui/window_layout.h"

namespace velkoria {
namespace {

// Each check box below the levels adds a row of 18 pixels to the design's
// 336 x 142, the export's encoding one of 26; the buttons move down by as
// much.
constexpr int kClientWidth = 336;
constexpr int kClientHeight = 204;
// The buttons are 20 high, so they end at 194 and leave 10 pixels of the 204. Both numbers carry
// the same 18 + 18 + 26 = 62 added pixels and must grow together when a row is added.
constexpr int kButtonTop = 174;

using platform::ui::Place;

QPushButton* PlainButton(const QString& caption, QWidget* parent, int x) {
    auto* button = Place(new QPushButton(caption, parent), x, kButtonTop, 80, 20);
    // Neither button answers Enter for the dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget& mainWindow, std::string programFolder)
    : mainWindow_(mainWindow), programFolder_(std::move(programFolder)) {
    setWindowTitle(QStringLiteral("オプション"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    platform::ui::SetFormFont(*this, QStringLiteral("Tahoma"), 11);
    setFixedSize(kClientWidth, kClientHeight);

    levelGroup_ =
        Place(new QGroupBox(QStringLiteral("住所照合チェック処理の設定"), this), 8, 8, 320, 88);
    matchAllButton_ = Place(
        new QRadioButton(QStringLiteral("すべての照合を行う（都道府県名／市区町村名／町域名）"),
                         levelGroup_),
        8, 24, 304, 17);
    skipPrefectureButton_ =
        Place(new QRadioButton(QStringLiteral("都道府県名の照合を省略する"), levelGroup_), 8, 40,
              304, 17);
    noMatchingButton_ =
        Place(new QRadioButton(QStringLiteral("照合を行わない"), levelGroup_), 8, 56, 304, 17);
    // Checked before the signals are connected, so no handler runs, and the group has one checked
    // button from the start; the shared parent makes the three exclude each other.
    matchAllButton_->setChecked(true);
    toleranceCheckBox_ =
        Place(new QCheckBox(QStringLiteral("表記ゆれを許容する"), this), 16, 102, 304, 17);
    businessCodesCheckBox_ =
        Place(new QCheckBox(QStringLiteral("事業所の個別番号も確かめる"), this), 16, 120, 304, 17);
    // Created between the check boxes and the buttons because Qt's Tab order follows the order of
    // creation.
    exportEncoding_ =
        Place(new ExportEncodingChoice(this, programFolder_, [this] { FollowUserChange(); }), 16,
              142, 304, 20);
    confirmButton_ = PlainButton(QStringLiteral("確定"), this, 162);
    cancelButton_ = PlainButton(QStringLiteral("キャンセル"), this, 248);
    const std::pair<QWidget*, const char*> names[] = {
        {levelGroup_, "levelGroup"},
        {matchAllButton_, "matchAllButton"},
        {skipPrefectureButton_, "skipPrefectureButton"},
        {noMatchingButton_, "noMatchingButton"},
        {toleranceCheckBox_, "toleranceCheckBox"},
        {businessCodesCheckBox_, "businessCodesCheckBox"},
        {confirmButton_, "confirmButton"},
        {cancelButton_, "cancelButton"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    for (QWidget* caption :
         std::initializer_list<QWidget*>{matchAllButton_, skipPrefectureButton_, noMatchingButton_,
                                         toleranceCheckBox_, businessCodesCheckBox_}) {
        platform::ui::FitCaption(*caption);
    }

    for (QRadioButton* button : {matchAllButton_, skipPrefectureButton_, noMatchingButton_}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // One click toggles two radio buttons, the one left and the one chosen; only the
            // chosen one is passed on.
            if (checked) {
                platform::RunGuarded([this] { FollowUserChange(); });
            }
        });
    }
    for (QCheckBox* box : {toleranceCheckBox_, businessCodesCheckBox_}) {
        connect(box, &QCheckBox::toggled, this, platform::Guarded([this] { FollowUserChange(); }));
    }
    connect(confirmButton_, &QPushButton::clicked, this,
            platform::Guarded([this] { StoreChoice(); }));
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    platform::ui::CentreOnScreen(*this);
}

OptionsDialog::~OptionsDialog() = default;

// A spontaneous event comes from the window system, as when the window is restored after
// minimising. Reading the files then would overwrite choices not yet confirmed, so only a show by
// the program does it.
void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        platform::RunGuarded([this] { ShowStoredChoice(); });
    }
}

void OptionsDialog::ShowStoredChoice() {
    // Until the stored choice is on show, a checked radio button is the
    // dialog's own doing and "確定" stays off.
    ready_ = false;
    confirmButton_->setEnabled(false);
    try {
        const MatchLevel level = ReadMatchLevel(programFolder_, lines_);
        QRadioButton* stored = level == MatchLevel::SkipPrefecture ? skipPrefectureButton_
                               : level == MatchLevel::NoMatching   ? noMatchingButton_
                                                                   : matchAllButton_;
        stored->setChecked(true);
        stored->setFocus();
        // The value is kept beside the control, so that StoreChoice can tell a real change from a
        // box ticked and cleared again.
        storedTolerance_ = ReadTolerance(programFolder_, toleranceLines_);
        toleranceCheckBox_->setChecked(storedTolerance_);
        storedBusinessCodes_ = ReadBusinessCodes(programFolder_, businessCodesLines_);
        businessCodesCheckBox_->setChecked(storedBusinessCodes_);
        exportEncoding_->ShowStored();
    } catch (const platform::Exception& failure) {
        // ready_ is still false here, so "確定" stays off for this showing even though some controls
        // may already hold stored values.
        platform::ReportException(platform::ui::HandleOf(this), failure);
        mainWindow_.close();
        return;
    }
    ready_ = true;
}

void OptionsDialog::FollowUserChange() {
    if (ready_) {
        confirmButton_->setEnabled(true);
    }
}

void OptionsDialog::StoreChoice() {
    const MatchLevel level = matchAllButton_->isChecked()         ? MatchLevel::All
                             : skipPrefectureButton_->isChecked() ? MatchLevel::SkipPrefecture
                                                                  : MatchLevel::NoMatching;
    try {
        // The level is written at each confirmation, changed or not; the settings below are first
        // compared with the value read.
        WriteMatchLevel(programFolder_, level, lines_);
        if (toleranceCheckBox_->isChecked() != storedTolerance_) {
            WriteTolerance(programFolder_, toleranceCheckBox_->isChecked(), toleranceLines_);
            // Updated only after the write succeeded: if a later write fails and the user confirms
            // again, this file is not written a second time.
            storedTolerance_ = toleranceCheckBox_->isChecked();
        }
        if (businessCodesCheckBox_->isChecked() != storedBusinessCodes_) {
            WriteBusinessCodes(programFolder_, businessCodesCheckBox_->isChecked(),
                               businessCodesLines_);
            storedBusinessCodes_ = businessCodesCheckBox_->isChecked();
        }
        exportEncoding_->StoreIfChanged();
    } catch (const platform::Exception& failure) {
        platform::ReportException(platform::ui::HandleOf(this), failure,
                                  platform::ReportEnding::AbortOperation);
        // Files written before the failure keep their new content. Returning here skips accept(),
        // so the dialog does not close as if confirmed.
        mainWindow_.close();
        return;
    }
    accept();
}

}  // namespace velkoria
