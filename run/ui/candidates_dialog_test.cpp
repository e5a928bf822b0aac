// The result window's context menu and the dialog of postal code candidates,
// driven as a user drives them, over the real engine and a small reference
// file.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QDialog>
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
#include "run/ui/candidates_dialog.h"
#include "run/ui/result_table_model.h"
#include "run/ui/result_window.h"
#include "tests/support/find_control.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/result_rows_of.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using velkoria::CandidatesDialog;
using velkoria::ResultWindow;
using velkoria::test_support::Find;

namespace {

// A record of each kind: a code not in the data, a mismatch whose town has
// two codes, a mismatch with no candidate, and a record that is fine.
velkoria::ResultRows Results() {
    // No heading line is passed, so the first record, 山田, is row 0. In each line cell 2 is the
    // code, cells 3 to 6 are for the address, cell 7 holds the reference address or ？, and cell 8
    // the verdict.
    return velkoria::test_support::ResultRowsOf(
        {text::ToAnsi(u"山田,,100-0002,東京都千代田区丸の内1-1,,,,？,住所変換エラー！"),
         text::ToAnsi(u"佐藤,,100-0001,北海道札幌市中央区,北一条西25丁目,,,"
                      u"東京都千代田区千代田,住所アンマッチ！"),
         text::ToAnsi(u"鈴木,,100-0001,どこか遠く,,,,東京都千代田区千代田,住所アンマッチ！"),
         text::ToAnsi(u"高橋,,100-0001,東京都千代田区千代田1-1,,,,東京都千代田区千代田,ＯＫ！")});
}

// A result window on its own reference folder, engine and message box recorder, made anew by each
// test. Controls are reached by object name, since the window and the dialog keep them private.
struct Scene {
    Scene() {
        // The reference file comes first, as the engine is then made on its folder. For 25丁目 both
        // 北一条西 entries match by town, but only the range ２０～２８ holds the number.
        velkoria::test_support::WriteReferenceFile(
            program.Path(),
            {{u"1000001", u"東京都", u"千代田区", u"千代田"},
             {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
             {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"},
             {u"0640821", u"北海道", u"札幌市中央区", u"北一条西（２０～２８丁目）"}});
        engine = std::make_unique<velkoria::CheckProgram>(
            velkoria::CheckProgram::Options{.programFolder = program.Path()});
        // The lambda refers to this Scene, which therefore must not be moved or copied. It counts
        // the requests, so that a test can show that none was made.
        form.SetCandidateSource([this](const std::vector<std::string>& fields) {
            ++asked;
            return velkoria::ResultRowCandidates(*engine, fields);
        });
        form.ShowResults(Results());
        // Cell positions are taken from the laid-out grid, which needs the window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // A click of the right button on a cell of `row`.
    void RightClick(int row, int column = 3) {
        QTableView* grid = Find<QTableView>(form, "resultGrid");
        // The cell's rectangle is in viewport coordinates, and mouse events of a scrolling view
        // arrive there, so the viewport is the target of the event.
        QWidget* viewport = grid->viewport();
        const QPoint at = grid->visualRect(form.Model().index(row, column)).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
    }
    // The menu key with `row` the current row.
    void MenuKey(int row) {
        QTableView* grid = Find<QTableView>(form, "resultGrid");
        // The event below has an empty position, so the current index is the only thing that tells
        // the window which row is meant.
        grid->setCurrentIndex(form.Model().index(row, 0));
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(),
                                  grid->mapToGlobal(QPoint()));
        QApplication::sendEvent(grid, &request);
    }
    // Chooses the menu's item by its accelerator, as the keyboard does.
    void ChooseCandidates() {
        QMenu* menu = Find<QMenu>(form, "rowMenu");
        QVERIFY(menu->isVisible());
        // S is the accelerator in the item's text. A disabled item ignores it, which the test of
        // the fine row relies on.
        QTest::keyClick(menu, Qt::Key_S);
    }
    QStringList Listed() const {
        QStringList rows;
        // The dialog is looked up by name inside the window and the list inside the dialog, so the
        // dialog must exist even if it has not been opened.
        const auto* list =
            Find<QTreeWidget>(*Find<QDialog>(form, "candidatesDialog"), "candidateList");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            rows.append(list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1));
        }
        return rows;
    }

    // The order matters on destruction, which runs from the last member to the first: the window
    // with its candidate source goes before the engine, and the engine before the folder it was
    // made on.
    velkoria::test_support::TempFolder program;
    velkoria::test_support::MessageBoxRecorder boxes;
    std::unique_ptr<velkoria::CheckProgram> engine;
    int asked = 0;
    ResultWindow form;
};

}  // namespace

class CandidatesDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs after each test function, even one that stopped at a failed check, so that an open menu
    // cannot take the input meant for the next test.
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    // Follows one problem row from the click to the closed dialog. The record's code 100-0002 is
    // not in the reference file, but its address is in 丸の内, so 100-0005 is the only candidate.
    void aRightClickOnAProblemRowOffersTheCandidates() {
        Scene s;
        s.RightClick(0);

        QVERIFY(Find<QMenu>(s.form, "rowMenu")->isVisible());
        QCOMPARE(Find<QAction>(s.form, "candidatesAction")->text(),
                 QStringLiteral("郵便番号の候補を表示(&S)..."));
        QVERIFY(Find<QAction>(s.form, "candidatesAction")->isEnabled());
        // The click has to make its row current as well as open the menu.
        QCOMPARE(Find<QTableView>(s.form, "resultGrid")->currentIndex().row(), 0);
        s.ChooseCandidates();

        CandidatesDialog& dialog = *Find<velkoria::CandidatesDialog>(s.form, "candidatesDialog");
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("郵便番号の候補"));
        QCOMPARE(Find<QLabel>(dialog, "codeLabel")->text(),
                 QStringLiteral("郵便番号：100-0002（住所変換エラー！）"));
        QCOMPARE(Find<QLabel>(dialog, "addressLabel")->text(),
                 QStringLiteral("住所：東京都千代田区丸の内1-1"));
        // The listed address leaves out the bracketed note that follows 丸の内 in the reference file.
        QCOMPARE(s.Listed(), QStringList{"100-0005 東京都千代田区丸の内"});
        // The best candidate is already chosen when the dialog opens, which is why the copy button
        // works next without a selection.
        QCOMPARE(Find<QTreeWidget>(dialog, "candidateList")->currentItem(),
                 Find<QTreeWidget>(dialog, "candidateList")->topLevelItem(0));

        QTest::mouseClick(Find<QPushButton>(dialog, "copyButton"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100-0005"));
        QCOMPARE(Find<QLabel>(dialog, "outcomeLabel")->text(),
                 QStringLiteral("「100-0005」をコピーしました。"));
        QTest::mouseClick(Find<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Nothing on this path may be reported as a failure.
        QVERIFY(s.boxes.Shown().empty());
    }

    void theMenuKeyOffersThemForTheCurrentRowAndTheChosenCodeIsCopied() {
        Scene s;
        s.MenuKey(1);
        QVERIFY(Find<QAction>(s.form, "candidatesAction")->isEnabled());
        s.ChooseCandidates();

        CandidatesDialog& dialog = *Find<velkoria::CandidatesDialog>(s.form, "candidatesDialog");
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Cells 3 and 4 both hold address text here; the dialog puts one space between them and
        // none for the empty cells 5 and 6.
        QCOMPARE(Find<QLabel>(dialog, "addressLabel")->text(),
                 QStringLiteral("住所：北海道札幌市中央区 北一条西25丁目"));
        // The row whose 丁目 range holds the number first.
        QCOMPARE(s.Listed(), (QStringList{"064-0821 北海道札幌市中央区北一条西（２０～２８丁目）",
                                          "060-0001 北海道札幌市中央区北一条西（１～１９丁目）"}));
        // The second candidate is chosen on purpose: copying 060-0001 shows that the selection
        // counts and not the order.
        Find<QTreeWidget>(dialog, "candidateList")
            ->setCurrentItem(Find<QTreeWidget>(dialog, "candidateList")->topLevelItem(1));
        // Enter reaches the list's activation, which copies. The dialog must stay open after it,
        // as Escape is what closes it next.
        QTest::keyClick(Find<QTreeWidget>(dialog, "candidateList"), Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("060-0001"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    void withoutACandidateTheDialogSaysSo() {
        Scene s;
        // Gives the clipboard a known content, so the last line can prove that nothing was copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("前のまま"));
        // The address どこか遠く matches no town in the reference file. The row is still a mismatch, so
        // the menu offers the search, and the dialog opens with an empty list and a message.
        s.RightClick(2);
        s.ChooseCandidates();

        CandidatesDialog& dialog = *Find<velkoria::CandidatesDialog>(s.form, "candidatesDialog");
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(s.Listed().isEmpty());
        QCOMPARE(Find<QLabel>(dialog, "outcomeLabel")->text(),
                 QStringLiteral("この住所に合う郵便番号の候補は見つかりませんでした。"));
        QVERIFY(!Find<QPushButton>(dialog, "copyButton")->isEnabled());
        // Clicking the disabled button must leave the clipboard as it was.
        QTest::mouseClick(Find<QPushButton>(dialog, "copyButton"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("前のまま"));
    }

    // Row 3 has the verdict ＯＫ！, so there is nothing to suggest. The menu still opens, but with
    // its item disabled.
    void rowsThatAreFineOfferNothingAndTheGridStaysAsItWas() {
        Scene s;
        // Kept from before the menu is used, for the comparison at the end.
        const std::string exportBefore =
            velkoria::ExportText(s.form.Results(), velkoria::ExportChoice::All);
        s.RightClick(3);
        QVERIFY(Find<QMenu>(s.form, "rowMenu")->isVisible());
        QVERIFY(!Find<QAction>(s.form, "candidatesAction")->isEnabled());
        QTest::keyClick(Find<QMenu>(s.form, "rowMenu"), Qt::Key_S);
        // The lookup succeeds although the dialog was never opened, because the window already
        // holds it hidden.
        QVERIFY(!Find<velkoria::CandidatesDialog>(s.form, "candidatesDialog")->isVisible());
        // The engine was not even asked: the row's verdict is enough to rule the search out.
        QCOMPARE(s.asked, 0);

        // The grid, its colours and its export are those of the run.
        QCOMPARE(s.form.Model().columnCount(), 9);
        // Column 8 is the verdict. A problem row has it in this red; a row that is fine returns no
        // colour, which leaves the view's default.
        QCOMPARE(s.form.Model().index(0, 8).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(220, 20, 60));
        QVERIFY(!s.form.Model().index(3, 8).data(Qt::ForegroundRole).isValid());
        QCOMPARE(velkoria::ExportText(s.form.Results(), velkoria::ExportChoice::All), exportBefore);
    }

    void aFailureIsReportedAndNoDialogOpens() {
        Scene s;
        // Takes the place of the Scene's source, so the failure arises just where the candidates
        // are asked for, before the dialog can be filled.
        s.form.SetCandidateSource(
            [](const std::vector<std::string>&) -> std::vector<velkoria::PostalCodeCandidate> {
                throw platform::EFOpenError(u"Cannot open file \"東京都.dat\".");
            });
        s.RightClick(0);
        s.ChooseCandidates();

        QVERIFY(!Find<velkoria::CandidatesDialog>(s.form, "candidatesDialog")->isVisible());
        // One failure must give one box, neither none nor a second from an outer handler.
        QCOMPARE(s.boxes.Shown().size(), size_t{1});
        const platform::MessageBoxRequest& box = s.boxes.Shown().front();
        // The result window owns the box, since the dialog is not on screen.
        QCOMPARE(box.owner, platform::ui::HandleOf(&s.form));
        // The text is checked by its ending, which carries the class name of the exception and
        // says that processing stops.
        QVERIFY(QString::fromStdU16String(box.text).endsWith(
            QStringLiteral("例外（EFOpenError）が発生したため、処理を中止します！")));
    }
};

int main(int argc, char** argv) {
    // Widgets need the application object, so it is made before the tests run and outlives them.
    platform::ui::QtApplication application(argc, argv);
    CandidatesDialogTest test;
    // The exit code is the number of failed tests, 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "candidates_dialog_test.moc"
