/*
 * Drives whole diagnosis runs through a real progress window, with real main and result windows
 * around it, and checks what they show afterwards. A test builds a Scene and calls Run or
 * RunOnClock; both go through Start, which returns only once the run is over and the window has
 * closed. Whatever must happen in mid-run is therefore handed over beforehand, keyed by record
 * number, and carried out from a hook that the run calls as it goes.
 */
#include "run/ui/progress_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <map>
#include <new>

#include "input/address_book.h"
#include "platform/application.h"
#include "platform/hooks.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "run/diagnosis_run.h"
#include "run/ui/result_window.h"
#include "shell/ui/main_window.h"
#include "tests/support/find_control.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/result_rows_of.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using velkoria::MainWindow;
using velkoria::ProgressDialog;
using velkoria::ResultWindow;
using velkoria::test_support::Find;

namespace {

// A column-name line and four records, one for each verdict in kBookResults. The Scene's reference
// file has entries for the codes of the first three; 999-9999 has none.
const QStringList kBook = {
    "氏名,郵便番号,住所",
    "見本 一郎,100-0001,東京都千代田区千代田1-1",
    "見本 二郎,1000001,東京都千代田区丸の内",
    "見本 三郎,060-0000,北海道札幌市中央区北1条西2",
    "見本 四郎,999-9999,東京都",
};

// Four rows for five lines, as the column-name line yields none. The eighth field is the address
// found for the code, ？ if there is none, and the last is the verdict.
const QStringList kBookResults = {
    "\"見本 一郎\",,100-0001,東京都千代田区千代田1-1,,,,東京都千代田区千代田,ＯＫ！",
    "\"見本 二郎\",,1000001,東京都千代田区丸の内,,,,東京都千代田区千代田,住所アンマッチ！",
    "\"見本 三郎\",,060-0000,北海道札幌市中央区北1条西2,,,,"
    "北海道札幌市中央区≪町域名の特定不可≫,一部を除きＯＫ！",
    "\"見本 四郎\",,999-9999,東京都,,,,？,住所変換エラー！",
};

// Runs `action` when the diagnosis lets pending messages through for the
// record numbered as the key (from 1), that is while that record is judged.
using DuringRecord = std::map<int, std::function<void()>>;

// A program folder with a small reference file, the three windows of a run,
// and a stand-in for the user at the message boxes.
struct Scene {
    // The reference file has to be on disk before the progress window is made, because that
    // window's constructor creates the engine that indexes it.
    Scene() {
        velkoria::test_support::WriteReferenceFile(
            folder.Path(), {{u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
                            {u"1000001", u"東京都", u"千代田区", u"千代田"}});
        progress = std::make_unique<ProgressDialog>(main, folder.Path());
        progress->SetResultWindow(&result);
        main.show();
    }

    // Runs the book as the main window's Continue does, with the name in
    // column 1, the postal code in 2 and the address in 3.
    void Run(const QStringList& lines, bool header, DuringRecord during = {}) {
        int record = 0;
        const platform::ScopedHooks hooks({.processMessages = [during, &record] {
            const auto action = during.find(++record);
            if (action != during.end()) {
                action->second();
            }
            QCoreApplication::processEvents();
        }});
        Start(lines, header);
        judged = record;
    }

    // The same with the application's own servicing of messages, on a clock
    // that moves 4 ms each time a record asks for it; `during` runs its
    // action when the record numbered as the key asks, before it is judged.
    void RunOnClock(const QStringList& lines, bool header, DuringRecord during) {
        int record = 0;
        const platform::ScopedHooks hooks({.steadyClock = [during, &record] {
            const auto action = during.find(++record);
            if (action != during.end()) {
                action->second();
            }
            // Reading n gives 4n ms: records 1, 4 and 7 read 4, 16 and 28, which are 12 ms apart,
            // while the readings between them fall short of the 10 ms interval.
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(4 * record));
        }});
        Start(lines, header);
        judged = record;
    }

    void Start(const QStringList& lines, bool header) {
        auto book = std::make_shared<text::LineList>();
        for (const QString& line : lines) {
            book->Add(velkoria::NormaliseRecordLine(text::ToAnsi(line.toStdU16String())));
        }
        recordLines = book;
        velkoria::ColumnMapping mapping;
        mapping.nameColumn = 1;
        mapping.postalCodeColumn = 2;
        mapping.address1Column = 3;
        // PrepareRun has to come first: it marks a run as due, and without that the window's
        // activation inside ShowModal would start nothing.
        progress->PrepareRun({recordLines, mapping, header});
        progress->ShowModal();
    }

    // Clicks the cancel button once the waiting messages are let through.
    void ClickCancelLater() {
        auto* cancel = Find<QPushButton>(*progress, "cancelButton");
        // Queued, since a direct click would cancel at once and show nothing about when the run
        // lets messages through.
        QMetaObject::invokeMethod(
            cancel, [cancel] { cancel->click(); }, Qt::QueuedConnection);
    }

    QStringList Results() const {
        QStringList lines;
        for (const std::string& line : velkoria::test_support::RowTextsOf(result.Results())) {
            lines.append(QString::fromStdU16String(text::FromAnsi(line)));
        }
        return lines;
    }

    // "caption|last line of the text|owner" of every box.
    QStringList Boxes() const {
        QStringList shown;
        for (const platform::MessageBoxRequest& box : boxes.Shown()) {
            const QWidget* owner = platform::ui::WidgetOf(box.owner);
            // Only the last line is kept; a text without a line break stays whole.
            shown.append(QString::fromStdU16String(box.caption) + u'|' +
                         QString::fromStdU16String(box.text).section(u'\n', -1) + u'|' +
                         (owner == progress.get() ? "progress"
                          : owner == &main        ? "main"
                          : owner == &result      ? "result"
                                                  : "other"));
        }
        return shown;
    }

    velkoria::test_support::TempFolder folder;
    velkoria::test_support::MessageBoxRecorder boxes;
    MainWindow main;
    ResultWindow result;
    // Members are destroyed in reverse order, so the progress window goes before the main and
    // result windows it refers to.
    std::unique_ptr<ProgressDialog> progress;
    // The address book's lines, as the main window would hold them.
    std::shared_ptr<const text::LineList> recordLines;
    // How many times the hook was called, which is how many records the last run reached.
    int judged = 0;
};

const QString kFormatError =
    QStringLiteral("エラー|CSVファイル内の書式に誤りがあるようです！確認してください。|");

}  // namespace

class ProgressDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test and data row, so that a test checking the terminated
    // flag does not see an earlier one's value.
    void init() { platform::Application::ClearTerminated(); }

    void aCompletedRunFillsAndShowsTheResultWindow_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("barPosition");
        QTest::addColumn<QStringList>("results");

        QTest::newRow("with the column-name line") << kBook << true << "100%" << 4 << kBookResults;
        QTest::newRow("without it, the first line is a record")
            << kBook.mid(1) << false << "100%" << 4 << kBookResults;
        // With no record to judge, the label and bar stay at zero, yet the run completes and the
        // empty result window is shown.
        QTest::newRow("only the column-name line")
            << kBook.mid(0, 1) << true << "0%" << 0 << QStringList{};
    }
    void aCompletedRunFillsAndShowsTheResultWindow() {
        QFETCH(QStringList, lines);
        QFETCH(bool, header);
        Scene s;
        s.Run(lines, header);

        QCOMPARE(s.progress->windowTitle(), QStringLiteral("処理中..."));
        QTEST(s.Results(), "results");
        QTEST(Find<QLabel>(*s.progress, "percentLabel")->text(), "percent");
        QTEST(Find<QProgressBar>(*s.progress, "progressBar")->value(), "barPosition");
        // The maximum counts the column-name line too, so a finished run over kBook leaves the bar
        // at 4 of 5 though the label says 100%.
        QCOMPARE(Find<QProgressBar>(*s.progress, "progressBar")->maximum(), lines.size());
        QCOMPARE(s.progress->RunState(), 1);
        QVERIFY(s.progress->isHidden());
        QVERIFY(s.result.isVisible());
        QVERIFY(s.main.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &s.result);
        QCOMPARE(s.Boxes(), QStringList{});
    }

    void aCancelDuringTheLastRecordKeepsTheEarlierResults() {
        Scene s;
        s.Run(kBook, true);
        s.Run(kBook.mid(0, 3), true, {{2, [&] {
                                           QTest::mouseClick(
                                               Find<QPushButton>(*s.progress, "cancelButton"),
                                               Qt::LeftButton);
                                       }}});

        QCOMPARE(s.judged, 2);
        QCOMPARE(s.progress->RunState(), -1);
        // 66% is 2 of 3 lines, the column-name line and record 1. The step that sees the cancel
        // ends the loop, so record 2 is not shown.
        QCOMPARE(Find<QLabel>(*s.progress, "percentLabel")->text(), QStringLiteral("66%"));
        QCOMPARE(s.Results(), kBookResults);
        QVERIFY(s.progress->isHidden());
        QCOMPARE(s.Boxes(), QStringList{});
    }

    // Records judged 4 ms apart let the messages through at records 1, 4 and
    // 7 of nine: a click made during record 2 is seen at record 4, which is
    // still judged, and the run stops after it.
    void messagesGoThroughEveryTenMilliseconds() {
        Scene s;
        const QStringList book(9, kBook[1]);
        s.RunOnClock(book, false, {{2, [&] { s.ClickCancelLater(); }}});

        QCOMPARE(s.judged, 4);
        QCOMPARE(s.progress->RunState(), -1);
        // Record 4 is judged, but its step ends the loop, so the label stays at 3 of 9.
        QCOMPARE(Find<QLabel>(*s.progress, "percentLabel")->text(), QStringLiteral("33%"));
        QVERIFY(s.result.isHidden());
    }

    // Records 8 and 9 fall within 10 ms of record 7, yet a click made then
    // is seen before the run ends.
    void aClickDuringTheLastRecordsStillCancels() {
        Scene s;
        const QStringList book(9, kBook[1]);
        s.RunOnClock(book, false, {{8, [&] { s.ClickCancelLater(); }}});

        QCOMPARE(s.judged, 9);
        QCOMPARE(s.progress->RunState(), -1);
        // Record 9 reads 36 ms, only 8 ms after messages last went through at 28. The click
        // arrives through the extra processEvents call at the end, after ShowProgress has already
        // filled the label and bar.
        QCOMPARE(Find<QLabel>(*s.progress, "percentLabel")->text(), QStringLiteral("100%"));
        QCOMPARE(Find<QProgressBar>(*s.progress, "progressBar")->value(), 9);
        QVERIFY(s.result.isHidden());
        QVERIFY(s.progress->isHidden());
    }

    void aCloseRequestWaitsForTheEndOfTheRun() {
        Scene s;
        bool openAfterTheRequest = false;
        // The close is refused while a run is active and is not taken as a cancel, so all four
        // records are still judged.
        s.Run(kBook, true,
              {{1, [&] { s.progress->close(); }},
               {2, [&] { openAfterTheRequest = s.progress->isVisible(); }}});

        QVERIFY(openAfterTheRequest);
        QCOMPARE(s.judged, 4);
        QCOMPARE(s.Results(), kBookResults);
        QVERIFY(s.progress->isHidden());
        QVERIFY(s.result.isVisible());
    }

    void minimisingHidesTheMainWindowUntilRestoredOrTheRunEnds() {
        Scene s;
        QStringList seen;
        auto look = [&] { seen.append(s.main.isVisible() ? "main shown" : "main hidden"); };
        // Record 2 looks after the minimising, record 4 after the restoring. The last minimising
        // is left in place, so that the final look shows EndRun bringing the main window back.
        s.Run(kBook, true,
              {{1, [&] { s.progress->setWindowState(Qt::WindowMinimized); }},
               {2, look},
               {3, [&] { s.progress->setWindowState(Qt::WindowNoState); }},
               {4, [&] {
                    look();
                    s.progress->setWindowState(Qt::WindowMinimized);
                }}});
        look();

        QCOMPARE(seen, (QStringList{"main hidden", "main shown", "main shown"}));
        QVERIFY(!s.progress->isMinimized());
        QVERIFY(s.result.isVisible());
    }

    void aLineShortOfAChosenColumnIsAFormatError() {
        Scene s;
        auto* path = Find<QLineEdit>(s.main, "bookPathEdit");
        // A path is filled in so that the test can see the format error clear it.
        path->setText(QStringLiteral("book.csv"));
        // The last record has two fields, while Start maps the address to column 3.
        s.Run({kBook[0], kBook[1], "見本 五郎,100-0001"}, true);

        QCOMPARE(s.Boxes(), QStringList{kFormatError + "progress"});
        QCOMPARE(path->text(), QString());
        QCOMPARE(s.progress->RunState(), 1);
        QVERIFY(s.progress->isHidden());
        QVERIFY(s.result.isHidden());
    }

    void memoryThatRunsOutIsToldAsSuchAndTheWindowsGoOn() {
        Scene s;
        // The exception is thrown from the message hook in the middle of the run, which has to
        // turn it into an outcome rather than let it escape.
        s.Run(kBook, true, {{2, [] { throw std::bad_alloc(); }}});

        QCOMPARE(s.Boxes(),
                 QStringList{"エラー|メモリが不足したため、処理を中止しました。|progress"});
        QVERIFY(!platform::Application::Terminated());
        QVERIFY(s.main.isVisible());
        QVERIFY(s.progress->isHidden());
        QVERIFY(s.result.isHidden());
        QVERIFY(s.Results().isEmpty());
    }

    void aFailedDiagnosisStopsTheRunAndAsksToEnd() {
        Scene s;
        // Emptied only after the Scene has built its engine, so the failure comes while the first
        // record is judged and not in the constructor.
        velkoria::test_support::WriteBytes(s.folder / "data/setup.dat", "");
        s.Run(kBook, true);
        // The window coming back to the front after the boxes starts no new run.
        QEvent activation(QEvent::WindowActivate);
        // RunState is 0 again by now, so only the cleared due flag holds a new run back; a second
        // run would add its boxes to the list below.
        QCoreApplication::sendEvent(s.progress.get(), &activation);

        QCOMPARE(s.judged, 1);
        QCOMPARE(s.Boxes(),
                 (QStringList{"例外 - Velkoria|例外（EStringListError）が発生したため、"
                              "アプリケーションを終了します！|progress",
                              "エラー|例外が発生したため、アプリケーションを強制終了します！|"
                              "progress",
                              "確認|アプリケーションを終了してよろしいですか？|main"}));
        QCOMPARE(s.progress->RunState(), 0);
        QVERIFY(!platform::Application::Terminated());
        QVERIFY(s.main.isVisible());
        QVERIFY(s.progress->isHidden());
        QVERIFY(s.result.isHidden());
    }
};

int main(int argc, char** argv) {
    // Widgets need the application object, so it is made before any test builds a Scene.
    platform::ui::QtApplication application(argc, argv);
    ProgressDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "progress_dialog_test.moc"
