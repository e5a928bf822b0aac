// The result window's context menu and the dialog of postal code candidates,
// driven as a user drives them, over the real engine and a small reference
// file.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "check/check_program.h"
#include "platform/exceptions.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "run/code_suggestions.h"
#include "run/export_text.h"
#include "run/ui/candidate_form.h"
#include "run/ui/result_form.h"
#include "run/ui/result_table_model.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using velkoria::TCandidateForm;
using velkoria::TResultForm;

namespace {

// A record of each kind: a code not in the data, a mismatch whose town has
// two codes, a mismatch with no candidate, and a record that is fine.
std::vector<std::string> Results() {
    // The first line, nine empty cells, stands before the records and is not counted as one, so
    // row 0 in the tests is 山田 and row 3 is 高橋.
    return {",,,,,,,,",
            text::ToAnsi(u"山田,,100-0002,東京都千代田区丸の内1-1,,,,？,住所変換エラー！"),
            text::ToAnsi(u"佐藤,,100-0001,北海道札幌市中央区,北一条西25丁目,,,"
                         u"東京都千代田区千代田,住所アンマッチ！"),
            text::ToAnsi(u"鈴木,,100-0001,どこか遠く,,,,東京都千代田区千代田,住所アンマッチ！"),
            text::ToAnsi(u"高橋,,100-0001,東京都千代田区千代田1-1,,,,東京都千代田区千代田,ＯＫ！")};
}

// One result window with its own reference folder, engine and message box recorder. Each test
// makes a fresh one, so neither the grid nor the count of candidate requests carries over from
// test to test.
struct Scene {
    Scene() {
        // The file has to be written before the engine is made on its folder. The two 北一条西 entries
        // differ only in their 丁目 range, which is what gives 佐藤 two candidates.
        velkoria::testing::WriteReferenceFile(
            program.Path(),
            {{u"1000001", u"東京都", u"千代田区", u"千代田"},
             {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
             {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"},
             {u"0640821", u"北海道", u"札幌市中央区", u"北一条西（２０～２８丁目）"}});
        engine = std::make_unique<velkoria::CheckProgram>(program.Path());
        // The source keeps pointers into this Scene, so the Scene must stay where it was built.
        // The counter lets a test prove that the engine was not asked at all.
        form.SetCandidateSource([this](const std::vector<std::string>& fields) {
            ++asked;
            return velkoria::ResultRowCandidates(*engine, fields);
        });
        form.ShowResults(Results());
        // The tests work out cell positions from the grid's layout, so the window must be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // A click of the right button on a cell of `row`.
    void RightClick(int row, int column = 3) {
        // visualRect answers in viewport coordinates, so the event goes to the viewport and not to
        // the grid. sendEvent returns once the handler has run; the test can go on only because
        // the menu opens without blocking.
        QWidget* viewport = form.StringGrid1->viewport();
        const QPoint at = form.StringGrid1->visualRect(form.Model().index(row, column)).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
    }
    // The menu key with `row` the current row.
    void MenuKey(int row) {
        // A keyboard request carries no useful position, so the row must be made current before
        // the event is sent.
        form.StringGrid1->setCurrentIndex(form.Model().index(row, 0));
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(),
                                  form.StringGrid1->mapToGlobal(QPoint()));
        QApplication::sendEvent(form.StringGrid1, &request);
    }
    // Chooses the menu's item by its accelerator, as the keyboard does.
    void ChooseCandidates() {
        QVERIFY(form.PopupMenu1->isVisible());
        // The key is the letter after the ampersand in the item's text, (&S).
        QTest::keyClick(form.PopupMenu1, Qt::Key_S);
    }
    // Gives each listed candidate as its code, a space and its address, in the order shown.
    QStringList Listed() const {
        QStringList rows;
        const QTreeWidget* list = form.CandidateForm->ListView1;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows.append(list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1));
        }
        return rows;
    }

    // Members are destroyed in reverse order: the window goes first, while the engine its
    // candidate source uses still exists, and the folder goes last. Keep the window at the end.
    velkoria::testing::TempFolder program;
    velkoria::testing::MessageBoxRecorder boxes;
    std::unique_ptr<velkoria::CheckProgram> engine;
    int asked = 0;
    TResultForm form;
};

}  // namespace

class CandidateFormTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each test function, passed or failed, so that a menu still open
    // does not take the next test's input.
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    // Row 0 has code 100-0002, which the reference file lacks, but its address lies in 丸の内. The
    // one candidate is therefore 100-0005, listed without the note in brackets that the file has
    // after the town.
    void aRightClickOnAProblemRowOffersTheCandidates() {
        Scene s;
        s.RightClick(0);

        QVERIFY(s.form.PopupMenu1->isVisible());
        QCOMPARE(s.form.Candidates1->text(), QStringLiteral("郵便番号の候補を表示(&S)..."));
        QVERIFY(s.form.Candidates1->isEnabled());
        // The right click must also move the current row to the one clicked.
        QCOMPARE(s.form.StringGrid1->currentIndex().row(), 0);
        s.ChooseCandidates();

        TCandidateForm& dialog = *s.form.CandidateForm;
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("郵便番号の候補"));
        QCOMPARE(dialog.Label1->text(), QStringLiteral("郵便番号：100-0002（住所変換エラー！）"));
        QCOMPARE(dialog.Label2->text(), QStringLiteral("住所：東京都千代田区丸の内1-1"));
        QCOMPARE(s.Listed(), QStringList{"100-0005 東京都千代田区丸の内"});
        // The first candidate is chosen without a click, so the copy below needs no selection
        // step.
        QCOMPARE(dialog.ListView1->currentItem(), dialog.ListView1->topLevelItem(0));

        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100-0005"));
        QCOMPARE(dialog.Label3->text(), QStringLiteral("「100-0005」をコピーしました。"));
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // The whole path, from menu to closed dialog, must raise no message box.
        QVERIFY(s.boxes.Shown().empty());
    }

    void theMenuKeyOffersThemForTheCurrentRowAndTheChosenCodeIsCopied() {
        Scene s;
        s.MenuKey(1);
        QVERIFY(s.form.Candidates1->isEnabled());
        s.ChooseCandidates();

        TCandidateForm& dialog = *s.form.CandidateForm;
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The address fills two cells of the row, which the dialog joins with a space.
        QCOMPARE(dialog.Label2->text(), QStringLiteral("住所：北海道札幌市中央区 北一条西25丁目"));
        // The row whose 丁目 range holds the number first.
        QCOMPARE(s.Listed(), (QStringList{"064-0821 北海道札幌市中央区北一条西（２０～２８丁目）",
                                          "060-0001 北海道札幌市中央区北一条西（１～１９丁目）"}));
        // Moving off the preselected first item shows that the chosen code is copied and not
        // simply the best one.
        dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(1));
        // Enter in the list activates the item, which copies just as the button does and leaves
        // the dialog open for Escape.
        QTest::keyClick(dialog.ListView1, Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("060-0001"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    void withoutACandidateTheDialogSaysSo() {
        Scene s;
        // A known text is put on the clipboard first, so that the last check can tell an untouched
        // clipboard from one that was overwritten.
        QGuiApplication::clipboard()->setText(QStringLiteral("前のまま"));
        // Row 2 has the address どこか遠く, which matches no town in the reference file. The menu item
        // is still offered, because the row's verdict is a mismatch; only the dialog finds out
        // that there is nothing to list.
        s.RightClick(2);
        s.ChooseCandidates();

        TCandidateForm& dialog = *s.form.CandidateForm;
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(s.Listed().isEmpty());
        QCOMPARE(dialog.Label3->text(),
                 QStringLiteral("この住所に合う郵便番号の候補は見つかりませんでした。"));
        QVERIFY(!dialog.Button1->isEnabled());
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("前のまま"));
    }

    void rowsThatAreFineOfferNothingAndTheGridStaysAsItWas() {
        Scene s;
        // The export is taken before the menu is used, to be compared with the one at the end.
        const std::string exportBefore =
            velkoria::ExportText(s.form.ResultLines(), velkoria::ExportChoice::All);
        s.RightClick(3);
        // The menu opens on a row that is fine too, but its item is disabled, so the key that
        // follows must do nothing.
        QVERIFY(s.form.PopupMenu1->isVisible());
        QVERIFY(!s.form.Candidates1->isEnabled());
        QTest::keyClick(s.form.PopupMenu1, Qt::Key_S);
        QVERIFY(!s.form.CandidateForm->isVisible());
        // Zero requests shows that the verdict alone settles this, without a search for
        // candidates.
        QCOMPARE(s.asked, 0);

        // The grid, its colours and its export are those of the run.
        QCOMPARE(s.form.Model().columnCount(), 9);
        // Cell 8 is the verdict: coloured on the problem row 0, and without a colour of its own on
        // row 3.
        QCOMPARE(s.form.Model().index(0, 8).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(220, 20, 60));
        QVERIFY(!s.form.Model().index(3, 8).data(Qt::ForegroundRole).isValid());
        QCOMPARE(velkoria::ExportText(s.form.ResultLines(), velkoria::ExportChoice::All),
                 exportBefore);
    }

    void aFailureIsReportedAndNoDialogOpens() {
        Scene s;
        // Replaces the source set by the Scene with one that fails as a missing data file would.
        s.form.SetCandidateSource(
            [](const std::vector<std::string>&) -> std::vector<velkoria::PostalCodeCandidate> {
                throw platform::EFOpenError(u"Cannot open file \"東京都.dat\".");
            });
        s.RightClick(0);
        s.ChooseCandidates();

        QVERIFY(!s.form.CandidateForm->isVisible());
        QCOMPARE(s.boxes.Shown().size(), size_t{1});
        const platform::MessageBoxRequest& box = s.boxes.Shown().front();
        // The box belongs to the result window, as the dialog never opened.
        QCOMPARE(box.owner, platform::ui::HandleOf(&s.form));
        // Only the end of the text is compared; it names the exception class.
        QVERIFY(QString::fromStdU16String(box.text).endsWith(
            QStringLiteral("例外（EFOpenError）が発生したため、処理を中止します！")));
    }
};

int main(int argc, char** argv) {
    // The application object must exist before any widget is made, and each test makes its widgets
    // in its Scene.
    platform::ui::QtApplication application(argc, argv);
    CandidateFormTest test;
    // qExec returns the number of failed tests, so the process exits with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "candidate_form_test.moc"
