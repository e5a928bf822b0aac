/*
 * Drives the options dialog as a user would, with mouse and keys, and compares the controls, the
 * bytes of the setting files and the message boxes with what is expected. Each test builds its own
 * Scene: a temporary program folder, a recorder for message boxes, a main window and the dialog.
 * Files are put in place first, then the dialog is shown, which is when it reads them, then the
 * steps run and the end state is checked. The table-driven tests take the stored bytes and the
 * steps from their rows; the later ones cover layout and failures.
 */
#include "options/ui/options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "shell/ui/main_window.h"
#include "tests/support/find_control.h"
#include "tests/support/layout_faults.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/text_encoding.h"

using velkoria::OptionsDialog;
using velkoria::test_support::Find;

namespace {

// These texts are the whole line of a setting file and are compared byte for byte, so a change of
// wording in the program has to be made here too.
const std::u16string kAll = u"住所照合チェック処理：すべての照合を行う";
const std::u16string kSkipPrefecture = u"住所照合チェック処理：都道府県名の照合を省略する";
const std::u16string kNoMatching = u"住所照合チェック処理：照合を行わない";
const std::u16string kTolerant = u"住所照合チェック処理：表記ゆれを許容する";
const std::u16string kLiteral = u"住所照合チェック処理：表記ゆれを許容しない";
const std::u16string kBusinessOn = u"住所照合チェック処理：事業所の個別番号も確かめる";
const std::u16string kBusinessOff = u"住所照合チェック処理：事業所の個別番号は確かめない";
const std::u16string kExportUtf8 = u"エクスポートの文字コード：UTF-8（BOM付き）";
const std::u16string kExportCp932 = u"エクスポートの文字コード：Shift-JIS";

// The bytes of a one-line file in the ANSI code page, ending in CR LF; used both to prepare a file
// and as the expected result of a write.
std::string Line(const std::u16string& text) { return text::ToAnsi(text) + "\r\n"; }

// A program folder with its data folder, the dialog and its main window, and
// a stand-in for the user at the message boxes.
struct Scene {
    // The data folder is made after the members are constructed, but before a test shows the
    // dialog and so makes it read the files.
    Scene() : dialog(main, folder.Path()) { platform::CreateFolder(folder / "data"); }

    std::string Path() const { return folder / "data/setup.dat"; }
    std::string TolerancePath() const { return folder / "data/tolerance.dat"; }
    std::string BusinessCodesPath() const { return folder / "data/business_codes.dat"; }
    std::string ExportEncodingPath() const { return folder / "data/export_encoding.dat"; }
    QComboBox* ExportEncoding() const { return Find<QComboBox>(dialog, "exportEncodingComboBox"); }
    // Shows the dialog over the level "all" and, unless `stored` is empty, a
    // setting's file at `path` that holds it; false when it does not come up.
    bool ShowOverSetting(const std::string& path, const QByteArray& stored) {
        // With a recognised level already stored, the setting under test is the only thing that
        // differs between rows.
        Store(Line(kAll));
        // Empty bytes stand for a missing file, so this function cannot prepare a file of zero
        // length.
        if (!stored.isEmpty()) {
            velkoria::test_support::WriteBytes(path, stored.toStdString());
        }
        dialog.show();
        // The steps send keys and look at the focus, which needs an active window.
        return QTest::qWaitForWindowActive(&dialog);
    }
    void Store(const std::string& bytes) const {
        velkoria::test_support::WriteBytes(Path(), bytes);
    }
    std::string Stored() const { return velkoria::test_support::ReadBytes(Path()); }
    // The tolerance file's bytes, or "none".
    QByteArray StoredTolerance() const { return StoredOrNone(TolerancePath()); }
    // Tells a missing file from one that exists, so that a row can demand that nothing was written
    // at all.
    static QByteArray StoredOrNone(const std::string& path) {
        return platform::PathExists(path)
                   ? QByteArray::fromStdString(velkoria::test_support::ReadBytes(path))
                   : QByteArray("none");
    }

    void Click(const QString& name) {
        auto* button = Find<QAbstractButton>(dialog, name);
        // Radio buttons and check boxes react on their indicator and caption, not across their
        // full width of 304 pixels. A point 6 pixels from the left edge, half way down, hits the
        // indicator and works for push buttons as well.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Returns the object name of the checked button, which the tests compare with a column and
    // also use to look the widget up again.
    QString Checked() const {
        for (const char* name : {"matchAllButton", "skipPrefectureButton", "noMatchingButton"}) {
            if (Find<QRadioButton>(dialog, name)->isChecked()) {
                return QString::fromLatin1(name);
            }
        }
        return QStringLiteral("none");
    }
    // "caption|last line|owner" of every box.
    QStringList Boxes() const {
        QStringList shown;
        for (const platform::MessageBoxRequest& box : boxes.Shown()) {
            // The request carries a window handle; it is turned back into a widget to show which
            // of the two windows owns the box.
            const QWidget* owner = platform::ui::WidgetOf(box.owner);
            // Only the text after the last line break is kept, so the details above it do not
            // matter to the tests. The topmost mark is added only when set, so an expectation
            // without it also demands an ordinary box.
            shown.append(QString::fromStdU16String(box.caption) + u'|' +
                         QString::fromStdU16String(box.text).section(u'\n', -1) + u'|' +
                         (owner == &dialog ? "dialog"
                          : owner == &main ? "main"
                                           : "other") +
                         (box.topmost ? "|topmost" : ""));
        }
        return shown;
    }

    // Members are constructed in this order and destroyed in reverse: the folder and the recorder
    // exist before both windows and outlive them, and the dialog goes before the main window it
    // refers to.
    velkoria::test_support::TempFolder folder;
    velkoria::test_support::MessageBoxRecorder boxes;
    velkoria::MainWindow main;
    OptionsDialog dialog;
};

using Steps = std::function<void(Scene&)>;

// The question the main window asks when the dialog closes it after reporting a failure; it
// therefore follows the report in the lists below.
const QString kEndQuestion = QStringLiteral("確認|アプリケーションを終了してよろしいですか？|main");

}  // namespace

// Lets a QVariant hold a Steps value, which the test tables need for a column of functions. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class OptionsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before each test function and each row. The terminated flag belongs to the
    // application, not to a Scene, so it would otherwise carry over from one test to the next.
    void init() { platform::Application::ClearTerminated(); }

    // Each row gives the options file before the showing, the user's steps, and then the checked
    // button, the state of "確定", whether the dialog is still open and the file afterwards.
    void theDialogShowsAndStoresTheLevel_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("confirmEnabled");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QByteArray>("file");

        const QByteArray skip = QByteArray::fromStdString(Line(kSkipPrefecture));
        const QByteArray none = QByteArray::fromStdString(Line(kNoMatching));
        const QByteArray all = QByteArray::fromStdString(Line(kAll));
        auto shown = Steps([](Scene&) {});

        // Empty bytes mean that no file is written beforehand; showing the dialog alone creates
        // it.
        QTest::newRow("no file: created with the first level")
            << QByteArray() << shown << "matchAllButton" << false << true << all;
        QTest::newRow("the stored level is checked")
            << skip << shown << "skipPrefectureButton" << false << true << skip;
        // The repair belongs to the reading, not to the confirmation, so cancelling does not undo
        // it.
        QTest::newRow("an unrecognised file is repaired on show, even if cancelled")
            << QByteArray("something else\r\n") << Steps([](Scene& s) { s.Click("cancelButton"); })
            << "matchAllButton" << false << false << all;
        // Clicking a radio button that is already checked toggles nothing, so no signal arrives
        // and "確定" stays off.
        QTest::newRow("a click on the checked button changes nothing")
            << skip << Steps([](Scene& s) { s.Click("skipPrefectureButton"); })
            << "skipPrefectureButton" << false << true << skip;
        QTest::newRow("another choice, confirmed") << skip << Steps([](Scene& s) {
            s.Click("noMatchingButton");
            QVERIFY(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
            s.Click("confirmButton");
        }) << "noMatchingButton" << true << false << none;
        // The second showing reads the file again: the cancelled choice is gone and "確定" is off
        // once more.
        QTest::newRow("another choice, cancelled, shown again") << skip << Steps([](Scene& s) {
            s.Click("noMatchingButton");
            s.Click("cancelButton");
            s.dialog.show();
        }) << "skipPrefectureButton" << false << true << skip;
        // Returning to the stored level does not turn "確定" off again; confirming then writes the
        // same level, and the bytes come out unchanged.
        QTest::newRow("there and back again, confirmed") << skip << Steps([](Scene& s) {
            s.Click("matchAllButton");
            s.Click("skipPrefectureButton");
            QVERIFY(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
            s.Click("confirmButton");
        }) << "skipPrefectureButton" << true << false << skip;
        // The file starts as UTF-16LE rather than ANSI. The lines read on showing carry that
        // encoding into the write, so the new level has to come out as UTF-16LE too.
        QTest::newRow("the write keeps the encoding of the last read")
            << QByteArray::fromStdString(
                   text::EncodeText(kAll + u"\r\n", text::TextEncoding::Utf16LE))
            << Steps([](Scene& s) {
                   s.Click("noMatchingButton");
                   s.Click("confirmButton");
               })
            << "noMatchingButton" << true << false
            << QByteArray::fromStdString(
                   text::EncodeText(kNoMatching + u"\r\n", text::TextEncoding::Utf16LE));
        // "確定" is enabled by the first click, so an Enter that reached it would store the new
        // level and close the dialog. The unchanged file and the open window show that neither key
        // did anything.
        QTest::newRow("Escape and Enter press neither button") << skip << Steps([](Scene& s) {
            s.Click("noMatchingButton");
            QTest::keyClick(&s.dialog, Qt::Key_Escape);
            QTest::keyClick(&s.dialog, Qt::Key_Return);
        }) << "noMatchingButton" << true << true << skip;
    }
    void theDialogShowsAndStoresTheLevel() {
        QFETCH(QByteArray, stored);
        QFETCH(Steps, steps);
        Scene s;
        if (!stored.isEmpty()) {
            s.Store(stored.toStdString());
        }
        s.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
        // On showing, the focus goes to the button of the stored level, so the arrow keys start
        // from the current choice.
        QCOMPARE(s.dialog.focusWidget(), s.dialog.findChild<QWidget*>(s.Checked()));
        steps(s);

        // QTEST compares the value with the column of that name in the current row.
        QTEST(s.Checked(), "checked");
        QTEST(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled(), "confirmEnabled");
        QTEST(s.dialog.isVisible(), "open");
        QTEST(QByteArray::fromStdString(s.Stored()), "file");
        QCOMPARE(s.Boxes(), QStringList{});
    }

    // The level's file has a column of its own, because a confirmation writes it as well and a
    // mere showing must leave it alone.
    void theCheckBoxShowsAndStoresTolerance_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("confirmEnabled");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("levelFile");

        const QByteArray on = QByteArray::fromStdString(Line(kTolerant));
        const QByteArray off = QByteArray::fromStdString(Line(kLiteral));
        const QByteArray skip = QByteArray::fromStdString(Line(kSkipPrefecture));
        const QByteArray none = QByteArray::fromStdString(Line(kNoMatching));
        auto shown = Steps([](Scene&) {});

        // Unlike the options file, a missing tolerance file is not created by showing the dialog;
        // it simply counts as off.
        QTest::newRow("no file: off, and nothing written")
            << QByteArray() << shown << false << false << QByteArray("none") << skip;
        QTest::newRow("the stored setting is checked")
            << on << shown << true << false << on << skip;
        // The unknown line is left as it stands, whereas the options file would be repaired.
        QTest::newRow("an unrecognised file is off and stays")
            << QByteArray("x\r\n") << shown << false << false << QByteArray("x\r\n") << skip;
        QTest::newRow("turned on, confirmed") << QByteArray() << Steps([](Scene& s) {
            s.Click("toleranceCheckBox");
            QVERIFY(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
            s.Click("confirmButton");
            QVERIFY(!s.dialog.isVisible());
        }) << true << true << on << skip;
        QTest::newRow("turned off, confirmed") << on << Steps([](Scene& s) {
            s.Click("toleranceCheckBox");
            s.Click("confirmButton");
        }) << false << true << off << skip;
        // Cancelling only hides the dialog. The box keeps the tick until the next showing reads
        // the file again, so the control says on while the file still says off.
        QTest::newRow("turned on, cancelled") << off << Steps([](Scene& s) {
            s.Click("toleranceCheckBox");
            s.Click("cancelButton");
        }) << true << true << off << skip;
        // Two clicks bring the box back to the value that was read, so its file is not written;
        // the level did change and goes to its own file.
        QTest::newRow("there and back, confirmed: only the level is written")
            << QByteArray() << Steps([](Scene& s) {
                   s.Click("toleranceCheckBox");
                   s.Click("toleranceCheckBox");
                   s.Click("noMatchingButton");
                   s.Click("confirmButton");
               })
            << false << true << QByteArray("none") << none;
    }
    void theCheckBoxShowsAndStoresTolerance() {
        QFETCH(QByteArray, stored);
        QFETCH(Steps, steps);
        Scene s;
        // The stored level is deliberately not the first one: if the dialog fell back to its
        // initial button, a confirmation would write a different line and the levelFile column
        // would show it.
        s.Store(Line(kSkipPrefecture));
        if (!stored.isEmpty()) {
            velkoria::test_support::WriteBytes(s.TolerancePath(), stored.toStdString());
        }
        s.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
        steps(s);

        QTEST(Find<QCheckBox>(s.dialog, "toleranceCheckBox")->isChecked(), "checked");
        QTEST(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled(), "confirmEnabled");
        QTEST(s.StoredTolerance(), "file");
        QTEST(QByteArray::fromStdString(s.Stored()), "levelFile");
        QCOMPARE(s.Boxes(), QStringList{});
    }

    // The default is the opposite of the tolerance's: a missing or unrecognised file counts as on.
    void theSecondCheckBoxShowsAndStoresTheBusinessCodes_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QByteArray>("file");

        const QByteArray on = QByteArray::fromStdString(Line(kBusinessOn));
        const QByteArray off = QByteArray::fromStdString(Line(kBusinessOff));
        auto shown = Steps([](Scene&) {});
        // A click flips the box whichever way it stands, so the same steps serve for turning the
        // setting on and off.
        auto turnedAndConfirmed = Steps([](Scene& s) {
            s.Click("businessCodesCheckBox");
            QVERIFY(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
            s.Click("confirmButton");
            QVERIFY(!s.dialog.isVisible());
        });

        QTest::newRow("no file: on, and nothing written")
            << QByteArray() << shown << true << QByteArray("none");
        QTest::newRow("stored off") << off << shown << false << off;
        QTest::newRow("an unrecognised file is on and stays")
            << QByteArray("x\r\n") << shown << true << QByteArray("x\r\n");
        QTest::newRow("turned off, confirmed")
            << QByteArray() << turnedAndConfirmed << false << off;
        QTest::newRow("turned on, confirmed") << off << turnedAndConfirmed << true << on;
        QTest::newRow("turned off, cancelled") << QByteArray() << Steps([](Scene& s) {
            s.Click("businessCodesCheckBox");
            s.Click("cancelButton");
        }) << false << QByteArray("none");
        // Confirming a change of one setting must not create the file of another.
        QTest::newRow("the tolerance changed alone") << QByteArray() << Steps([](Scene& s) {
            s.Click("toleranceCheckBox");
            s.Click("confirmButton");
        }) << true << QByteArray("none");
    }
    void theSecondCheckBoxShowsAndStoresTheBusinessCodes() {
        QFETCH(QByteArray, stored);
        QFETCH(Steps, steps);
        Scene s;
        s.Store(Line(kAll));
        if (!stored.isEmpty()) {
            velkoria::test_support::WriteBytes(s.BusinessCodesPath(), stored.toStdString());
        }
        s.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
        steps(s);

        QTEST(Find<QCheckBox>(s.dialog, "businessCodesCheckBox")->isChecked(), "checked");
        QTEST(Scene::StoredOrNone(s.BusinessCodesPath()), "file");
        // No row touches the level, so the options file has to hold the same line whether or not
        // the steps confirmed.
        QCOMPARE(QByteArray::fromStdString(s.Stored()), QByteArray::fromStdString(Line(kAll)));
        QCOMPARE(s.Boxes(), QStringList{});
    }

    void theExportEncodingShowsAndStoresItsChoice_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("file");

        const QByteArray utf8 = QByteArray::fromStdString(Line(kExportUtf8));
        const QByteArray cp932 = QByteArray::fromStdString(Line(kExportCp932));
        auto shown = Steps([](Scene&) {});
        // Builds the steps for one arrow key. Shift-JIS is the first entry and UTF-8 the one after
        // it, so Down goes from the former to the latter and Up goes back.
        auto changedAndConfirmed = [](Qt::Key key) {
            return Steps([key](Scene& s) {
                QTest::keyClick(s.ExportEncoding(), key);
                QVERIFY(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
                s.Click("confirmButton");
                QVERIFY(!s.dialog.isVisible());
            });
        };

        // Shift-JIS is both what a missing file means and what the list shows then; showing it
        // creates no file.
        QTest::newRow("no file: Shift-JIS, and nothing written")
            << QByteArray() << shown << "Shift-JIS" << QByteArray("none");
        QTest::newRow("stored UTF-8") << utf8 << shown << "UTF-8（BOM付き）" << utf8;
        QTest::newRow("an unrecognised file is Shift-JIS and stays")
            << QByteArray("x\r\n") << shown << "Shift-JIS" << QByteArray("x\r\n");
        QTest::newRow("UTF-8 chosen, confirmed")
            << QByteArray() << changedAndConfirmed(Qt::Key_Down) << "UTF-8（BOM付き）" << utf8;
        QTest::newRow("Shift-JIS chosen, confirmed")
            << utf8 << changedAndConfirmed(Qt::Key_Up) << "Shift-JIS" << cp932;
        // No file was written, so the second showing falls back to Shift-JIS and drops the entry
        // chosen before the cancel.
        QTest::newRow("UTF-8 chosen, cancelled, shown again")
            << QByteArray() << Steps([](Scene& s) {
                   QTest::keyClick(s.ExportEncoding(), Qt::Key_Down);
                   s.Click("cancelButton");
                   s.dialog.show();
               })
            << "Shift-JIS" << QByteArray("none");
        QTest::newRow("the tolerance changed alone") << QByteArray() << Steps([](Scene& s) {
            s.Click("toleranceCheckBox");
            s.Click("confirmButton");
        }) << "Shift-JIS" << QByteArray("none");
    }
    void theExportEncodingShowsAndStoresItsChoice() {
        QFETCH(QByteArray, stored);
        QFETCH(Steps, steps);
        Scene s;
        QVERIFY(s.ShowOverSetting(s.ExportEncodingPath(), stored));
        // Putting the stored entry into the list must not count as a change by the user, so "確定"
        // is still off before the steps run.
        QVERIFY(!Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
        steps(s);

        QTEST(s.ExportEncoding()->currentText(), "shown");
        QTEST(Scene::StoredOrNone(s.ExportEncodingPath()), "file");
        QCOMPARE(s.Boxes(), QStringList{});
    }

    // Checks the order of the rows from top to bottom and the way of the focus through them,
    // without fixing exact positions.
    void theCheckBoxSitsBelowTheLevelsInAWindowThatHoldsIt() {
        Scene s;
        s.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&s.dialog));
        const QRect box = Find<QCheckBox>(s.dialog, "toleranceCheckBox")->geometry();
        QCOMPARE(Find<QCheckBox>(s.dialog, "toleranceCheckBox")->text(),
                 QStringLiteral("表記ゆれを許容する"));
        // A QRect's bottom() is its top plus its height minus one: by the constructor's numbers
        // the group ends at 8 + 88 - 1 = 95 and the first check box starts at 102.
        QVERIFY(box.top() >= Find<QGroupBox>(s.dialog, "levelGroup")->geometry().bottom());
        const QRect second = Find<QCheckBox>(s.dialog, "businessCodesCheckBox")->geometry();
        QCOMPARE(Find<QCheckBox>(s.dialog, "businessCodesCheckBox")->text(),
                 QStringLiteral("事業所の個別番号も確かめる"));
        QVERIFY(second.top() >= box.bottom());
        QVERIFY(second.bottom() < Find<QPushButton>(s.dialog, "confirmButton")->geometry().top());
        // The cancel button is the rightmost one and reaches 248 + 80 = 328 of 336 pixels across
        // and 174 + 20 = 194 of 204 down.
        QVERIFY(s.dialog.rect().contains(Find<QPushButton>(s.dialog, "cancelButton")->geometry()));
        // Tab order: the levels, the check boxes, then the buttons.
        QCOMPARE(Find<QRadioButton>(s.dialog, "matchAllButton")->nextInFocusChain()->objectName(),
                 QStringLiteral("skipPrefectureButton"));
        QCOMPARE(Find<QRadioButton>(s.dialog, "noMatchingButton")->nextInFocusChain(),
                 Find<QCheckBox>(s.dialog, "toleranceCheckBox"));
        QCOMPARE(Find<QCheckBox>(s.dialog, "toleranceCheckBox")->nextInFocusChain(),
                 Find<QCheckBox>(s.dialog, "businessCodesCheckBox"));
        // geometry() is relative to the parent widget, which need not be the dialog, so the
        // position is mapped to the dialog before it is compared with the rows around it.
        const QRect encoding(s.ExportEncoding()->mapTo(&s.dialog, QPoint(0, 0)),
                             s.ExportEncoding()->size());
        QVERIFY(encoding.top() >= second.bottom());
        QVERIFY(encoding.bottom() < Find<QPushButton>(s.dialog, "confirmButton")->geometry().top());
        // Tab goes from the check boxes to the encoding, then to the buttons
        // ("確定" is off until something changes).
        Find<QCheckBox>(s.dialog, "businessCodesCheckBox")->setFocus();
        // A real Tab key is used here because the focus chain also lists widgets that do not take
        // the focus, while the key skips them and the disabled "確定".
        QTest::keyClick(Find<QCheckBox>(s.dialog, "businessCodesCheckBox"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.ExportEncoding());
        QTest::keyClick(s.ExportEncoding(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(s.dialog, "cancelButton"));
    }

    void anUnreadableToleranceFileIsReportedOnShow() {
        Scene s;
        s.Store(Line(kAll));
        // A folder with the file's name exists but cannot be opened as a file, which makes the
        // read fail.
        platform::CreateFolder(s.TolerancePath());
        s.dialog.show();

        // The report belongs to the dialog and announces the end of the application; the question
        // that follows comes from the main window being closed.
        QCOMPARE(s.Boxes(), (QStringList{"例外 - Velkoria|例外（EFOpenError）が発生したため、"
                                         "アプリケーションを終了します！|dialog",
                                         kEndQuestion}));
        // The failed showing never set ready_, so a click still flips the box but does not enable
        // "確定".
        s.Click("toleranceCheckBox");
        QVERIFY(!Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
    }

    void aFailedToleranceWriteIsReportedAndTheDialogStays() {
        Scene s;
        s.Store(Line(kAll));
        // No tolerance file exists yet, so this showing succeeds with the setting off and the
        // click below is a change that has to be written.
        s.dialog.show();
        // A folder takes the place of the file between showing and confirming.
        platform::CreateFolder(s.TolerancePath());
        s.Click("toleranceCheckBox");
        s.Click("confirmButton");

        // The level is written first and succeeds; the tolerance write then fails. The text speaks
        // of stopping the operation, not of ending the application as a failed read does.
        QCOMPARE(s.Boxes(), (QStringList{"例外 - Velkoria|例外（EFCreateError）が発生したため、"
                                         "処理を中止します！|dialog",
                                         kEndQuestion}));
        QVERIFY(s.dialog.isVisible());
    }

    void theDialogKeepsItsDesign() {
        Scene s;
        s.Store(Line(kAll));
        s.dialog.show();
        // The height is the design's 142 plus two check box rows of 18 and the encoding row of 26.
        QCOMPARE(s.dialog.size(), QSize(336, 204));
        QCOMPARE(s.dialog.font().family(), QStringLiteral("Tahoma"));
        // QFontInfo tells the size of the font really in use, and asking a radio button shows that
        // the dialog's font reaches the controls inside the group.
        QCOMPARE(QFontInfo(Find<QRadioButton>(s.dialog, "matchAllButton")->font()).pixelSize(), 11);
        // The faults are joined into one string and compared with an empty one, so a failure
        // prints their descriptions.
        QCOMPARE(velkoria::test_support::LayoutFaults(
                     {&s.dialog, Find<QGroupBox>(s.dialog, "levelGroup"),
                      Find<QWidget>(s.dialog, "exportEncodingRow")},
                     s.dialog.font())
                     .join(u"; "),
                 QString());
    }

    void anEmptyFileIsReportedOnShow() {
        Scene s;
        // The file exists but has no line at all. That is an error, unlike a missing file or an
        // unknown line, which the reading puts right.
        s.Store("");
        s.dialog.show();
        s.Click("noMatchingButton");

        QCOMPARE(s.dialog.windowTitle(), QStringLiteral("オプション"));
        QCOMPARE(s.Boxes(), (QStringList{"例外 - Velkoria|例外（EStringListError）が発生したため、"
                                         "アプリケーションを終了します！|dialog",
                                         kEndQuestion}));
        QVERIFY(!Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
        // The main window was only asked to close; after the recorded answer the application is
        // still running.
        QVERIFY(!platform::Application::Terminated());
    }

    void aFailedWriteIsReportedAndTheDialogStays() {
        Scene s;
        s.Store(Line(kAll));
        s.dialog.show();
        // The data folder gives way to a file, so the options file cannot be written.
        platform::RemoveFolder(s.folder / "data");
        velkoria::test_support::WriteBytes(s.folder / "data", "");
        s.Click("skipPrefectureButton");
        s.Click("confirmButton");

        QCOMPARE(s.Boxes(), (QStringList{"例外 - Velkoria|例外（EFCreateError）が発生したため、"
                                         "処理を中止します！|dialog",
                                         kEndQuestion}));
        QVERIFY(s.dialog.isVisible());
        // The user's choice and the enabled button remain, so the confirmation can be tried again.
        QVERIFY(Find<QPushButton>(s.dialog, "confirmButton")->isEnabled());
    }
};

int main(int argc, char** argv) {
    // Widgets need an application object before the first of them is constructed, and it has to
    // outlive the tests.
    platform::ui::QtApplication application(argc, argv);
    OptionsDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "options_dialog_test.moc"
