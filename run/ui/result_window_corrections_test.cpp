// The result window's corrected copy of the book, driven as a user drives
// it: a row corrected from its candidates and taken back, every sure row at
// once, the counts above the grid, and the save through a dialog the test
// answers, over the real engine, a small reference file and a book on disk.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <filesystem>

#include "check/check_program.h"
#include "input/address_book.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/path_text.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "run/code_suggestions.h"
#include "run/diagnosis_run.h"
#include "run/export_text.h"
#include "run/sure_corrections.h"
#include "run/ui/candidates_dialog.h"
#include "run/ui/result_table_model.h"
#include "run/ui/result_window.h"
#include "tests/support/find_control.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using velkoria::CandidatesDialog;
using velkoria::ResultWindow;
using velkoria::test_support::Find;

namespace {

// A code not in the data whose address has one sure code, a mismatch whose
// town has two codes, a mismatch with no candidate, and a record that is fine.
constexpr char16_t kBook[] =
    u"氏名,郵便番号,住所\r\n"
    u"山田,〒100-0002,東京都千代田区丸の内1-1\r\n"
    u"佐藤,1000001,\"北海道札幌市中央区北一条西25丁目\"\r\n"
    u"鈴木,100-0001,どこか遠く\r\n"
    u"高橋,100-0001,東京都千代田区千代田1-1\r\n";

// The background expected from the model for the cells of a corrected row.
const QColor kCorrectedGround(224, 244, 224);

// Carries one test from the reference file to the shown window: it writes the data and the book,
// runs the diagnosis and hands the results over. Each test builds its own, so corrections and
// files do not carry over.
struct Scene {
    Scene() {
        // Row 0's address in 丸の内 leads to 100-0005, while its own code 100-0002 is not listed
        // here. Row 1's 北一条西 is split over two codes, which is why it gets two candidates and no
        // sure one.
        velkoria::test_support::WriteReferenceFile(
            program.Path(),
            {{u"1000001", u"東京都", u"千代田区", u"千代田"},
             {u"1000005", u"東京都", u"千代田区", u"丸の内"},
             {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"},
             {u"0640821", u"北海道", u"札幌市中央区", u"北一条西（２０～２８丁目）"}});
        engine = std::make_unique<velkoria::CheckProgram>(
            velkoria::CheckProgram::Options{.programFolder = program.Path()});
        // The book is stored as ANSI bytes, the form in which the saved copy is compared later.
        velkoria::test_support::WriteBytes(bookPath, text::ToAnsi(kBook));
        velkoria::AddressBook book;
        QVERIFY(velkoria::LoadAddressBook(bookPath, book));
        const velkoria::ColumnMapping mapping{
            .nameColumn = 1, .postalCodeColumn = 2, .address1Column = 3};
        velkoria::DiagnosisRun run(book.RecordLines, mapping, true,
                                   [this](const velkoria::AddressRecord& record) {
                                       return engine->DiagnoseRecord(nullptr, record);
                                   });
        // The run must complete before its results are taken; the progress callback has nothing to
        // do here.
        QCOMPARE(run.Run([](const velkoria::DiagnosisRun&) {}), velkoria::RunOutcome::Completed);

        // The sources are set before ShowResults, because the summary made there decides whether
        // the "correct all" button is enabled.
        form.SetCandidateSource([this](const std::vector<std::string>& fields) {
            return velkoria::ResultRowCandidates(*engine, fields);
        });
        form.SetSureCorrectionSource([this](const velkoria::ResultRows& rows) {
            return velkoria::FindSureCorrections(*engine, rows);
        });
        // Records what would be opened instead of starting another run.
        form.SetCopyOpener([this](const std::string& path, const velkoria::JudgedBook& judged) {
            opened.push_back(path);
            openedMapping = judged.mapping;
        });
        // The path is set, the postal code is in column 2 and there are four rows, so CopyPossible
        // holds.
        form.ShowResults(run.TakeResults(), {book.Path, book.Identity, mapping, true});
        // The clicks and cell positions used below need a window that is laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // Opens the candidates of `row` from the grid's context menu.
    CandidatesDialog& OpenCandidates(int row) {
        OpenRowMenu(row);
        // S is the mnemonic of the candidates item (&S), so the key picks it as a user would.
        QTest::keyClick(Find<QMenu>(form, "rowMenu"), Qt::Key_S);
        CandidatesDialog& dialog = *Find<CandidatesDialog>(form, "candidatesDialog");
        // QVERIFY returns without a value when it fails, which a function returning a reference
        // cannot do; the lambda gives it a void function to leave.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&dialog)); }();
        return dialog;
    }
    // Sends the request to the viewport with the reason Mouse, the path on which GridContextMenu
    // takes the cell from the position. Column 3 is just a place to click; the row is what counts.
    // The menu is still open on return.
    void OpenRowMenu(int row) {
        QTableView* grid = Find<QTableView>(form, "resultGrid");
        const QPoint at = grid->visualRect(form.Model().index(row, 3)).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &request);
    }
    // Corrects `row` to its candidate `candidate` in the dialog, and closes it.
    void CorrectFromDialog(int row, int candidate) {
        CandidatesDialog& dialog = OpenCandidates(row);
        auto* list = Find<QTreeWidget>(dialog, "candidateList");
        list->setCurrentItem(list->topLevelItem(candidate));
        QTest::mouseClick(Find<QPushButton>(dialog, "correctButton"), Qt::LeftButton);
        // Closes the dialog so that the following clicks go to the result window.
        dialog.accept();
    }
    // Column 2 shows the postal code, with an arrow in front of the new code once the row is
    // corrected.
    QString Code(int row) const { return form.Model().index(row, 2).data().toString(); }
    QString Summary() const { return Find<QLabel>(form, "summaryLabel")->text(); }
    void Click(const char* button) {
        QTest::mouseClick(Find<QPushButton>(form, button), Qt::LeftButton);
    }
    // The texts of the message boxes so far, in the order in which they were shown.
    QStringList Texts() const {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes.Shown()) {
            texts.append(QString::fromStdU16String(box.text));
        }
        return texts;
    }

    // The order of these members matters. bookPath is built from `books`, and `form` comes last so
    // that it is destroyed first, before the engine that its callbacks use.
    velkoria::test_support::TempFolder program;
    velkoria::test_support::TempFolder books;
    const std::string bookPath = books / "住所録.csv";
    velkoria::test_support::MessageBoxRecorder boxes;
    std::unique_ptr<velkoria::CheckProgram> engine;
    std::vector<std::string> opened;
    velkoria::ColumnMapping openedMapping;
    ResultWindow form;
};

}  // namespace

class ResultWindowCorrectionsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs after each test. A menu left open by a failed check would otherwise take the input
    // meant for the next test.
    void cleanup() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    // Takes one correction back through the dialog and another through the row menu, and checks
    // after each step that the grid, the counts and the save button agree.
    void aRowIsCorrectedFromItsCandidatesVisiblyAndTakenBack() {
        Scene s;
        // Kept to show later that a correction does not change the exported rows.
        const std::string exportBefore =
            velkoria::ExportText(s.form.Results(), velkoria::ExportChoice::All);
        // One conversion error, two mismatches, none partly OK and one OK make the four rows of
        // kBook.
        QCOMPARE(s.Summary(),
                 QStringLiteral("住所変換エラー！ 1件、住所アンマッチ！ 2件、一部を除きＯ"
                                "Ｋ！ 0件、ＯＫ！ 1件（計 4件）　修正 0件"));
        QVERIFY(!Find<QPushButton>(s.form, "saveCopyButton")->isEnabled());

        CandidatesDialog& dialog = s.OpenCandidates(1);
        auto* list = Find<QTreeWidget>(dialog, "candidateList");
        // The second of row 1's two candidates; the test picks it to show that the selected item
        // is used, not simply the first.
        QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("060-0001"));
        QCOMPARE(Find<QPushButton>(dialog, "correctButton")->text(),
                 QStringLiteral("この番号に修正(&F)"));
        QVERIFY(!Find<QPushButton>(dialog, "undoButton")->isEnabled());
        list->setCurrentItem(list->topLevelItem(1));
        QTest::mouseClick(Find<QPushButton>(dialog, "correctButton"), Qt::LeftButton);

        QCOMPARE(s.Code(1), QStringLiteral("→ 060-0001"));
        QCOMPARE(s.form.Model().index(1, 2).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("郵便番号「1000001」を「060-0001」に修正します"));
        // Column 5 is checked although the code is in column 2: the colour covers more than the
        // corrected cell. Row 0, not corrected, has no background at all.
        QCOMPARE(s.form.Model().index(1, 5).data(Qt::BackgroundRole).value<QColor>(),
                 kCorrectedGround);
        QVERIFY(!s.form.Model().index(0, 5).data(Qt::BackgroundRole).isValid());
        // The dialog is still open and shows the new code without being opened again.
        QCOMPARE(Find<QLabel>(dialog, "codeLabel")->text(),
                 QStringLiteral("郵便番号：1000001 → 060-0001（住所アンマッチ！）"));
        QVERIFY(s.Summary().endsWith(QStringLiteral("　修正 1件")));
        QVERIFY(Find<QPushButton>(s.form, "saveCopyButton")->isEnabled());
        // The grid's columns and the export are the run's.
        QCOMPARE(s.form.Model().columnCount(), 9);
        QCOMPARE(velkoria::ExportText(s.form.Results(), velkoria::ExportChoice::All), exportBefore);

        QCOMPARE(Find<QPushButton>(dialog, "undoButton")->text(), QStringLiteral("修正を取り消す"));
        QTest::mouseClick(Find<QPushButton>(dialog, "undoButton"), Qt::LeftButton);
        QCOMPARE(s.Code(1), QStringLiteral("1000001"));
        QVERIFY(s.Summary().endsWith(QStringLiteral("　修正 0件")));
        QVERIFY(!Find<QPushButton>(s.form, "saveCopyButton")->isEnabled());
        dialog.accept();

        // The row's menu takes a correction back too, and offers it only then.
        s.OpenRowMenu(3);
        // Row 3 has no correction, so there is nothing to take back.
        QVERIFY(!Find<QAction>(s.form, "undoCorrectionAction")->isEnabled());
        Find<QMenu>(s.form, "rowMenu")->close();
        // Row 0 has a single candidate, at index 0.
        s.CorrectFromDialog(0, 0);
        QCOMPARE(s.Code(0), QStringLiteral("→ 100-0005"));
        s.OpenRowMenu(0);
        QVERIFY(Find<QAction>(s.form, "undoCorrectionAction")->isEnabled());
        QTest::keyClick(Find<QMenu>(s.form, "rowMenu"), Qt::Key_U);
        // Taking the correction back restores the book's own text, including the 〒 mark.
        QCOMPARE(s.Code(0), QStringLiteral("〒100-0002"));
        // Correcting a single row and undoing it ask no questions and report nothing.
        QVERIFY(s.boxes.Shown().empty());
    }

    // Counts pixels along the middle line of the drawn bar, leaving out the outermost column on
    // either side.
    void theBarShowsTheVerdictsInTheirGridColours() {
        Scene s;
        const QImage bar = Find<QWidget>(s.form, "verdictBar")->grab().toImage();
        int crimson = 0;
        int grey = 0;
        for (int x = 1; x < bar.width() - 1; ++x) {
            const QColor colour = bar.pixelColor(x, bar.height() / 2);
            crimson += colour == QColor(220, 20, 60) ? 1 : 0;
            grey += colour == QColor(128, 128, 128) ? 1 : 0;
        }
        // The conversion error's quarter is solid; no row is "all but a part".
        QVERIFY2(crimson >= bar.width() / 4 - 2, qPrintable(QString::number(crimson)));
        QCOMPARE(grey, 0);
        QCOMPARE(Find<QWidget>(s.form, "verdictBar")->toolTip(), s.Summary());
    }

    // Row 1 is corrected by hand first, then "correct all" is clicked three times: refused,
    // accepted, and with nothing left to do.
    void correctingAllAsksFirstAndKeepsTheCodesChosenByHand() {
        Scene s;
        s.CorrectFromDialog(1, 1);
        QCOMPARE(Find<QPushButton>(s.form, "correctAllButton")->text(),
                 QStringLiteral("候補が一つの行をすべて修正(&A)..."));

        s.Click("correctAllButton");  // the question is answered No
        QCOMPARE(s.Texts().size(), 1);
        // One row is announced, row 0. Row 1 has two candidates and row 2 has none, so neither
        // counts as sure.
        QVERIFY2(s.Texts().front().startsWith(
                     QStringLiteral("候補が一つに絞れる 1件の郵便番号を、その候補に修正します。")),
                 qPrintable(s.Texts().front()));
        // After the No the model is untouched.
        QCOMPARE(s.Code(0), QStringLiteral("〒100-0002"));

        // Must be queued before the click, since the question is asked and answered while the
        // click is being handled.
        s.boxes.QueueAnswer(platform::MessageAnswer::Yes);
        s.Click("correctAllButton");
        QCOMPARE(s.Code(0), QStringLiteral("→ 100-0005"));
        QCOMPARE(s.Code(1), QStringLiteral("→ 060-0001"));
        // Row 2 has no candidate and keeps the code from the book.
        QCOMPARE(s.Code(2), QStringLiteral("100-0001"));
        // One correction by hand and one from the button.
        QVERIFY(s.Summary().endsWith(QStringLiteral("　修正 2件")));

        // Nothing is left to mark.
        s.Click("correctAllButton");
        // The search finds row 0 again, but it is already corrected, so the count is zero and a
        // notice replaces the question.
        QCOMPARE(s.Texts().back(),
                 QStringLiteral("候補が一つに絞れる行で、まだ修正していないものはありません。"));
    }

    // Walks through the loop of SaveCorrectedCopy twice: the first name is refused because the
    // file exists, the second is saved and passed on to the opener.
    void theCopyIsSavedBesideTheBookUnderANewNameAndJudgedAgain() {
        Scene s;
        std::vector<platform::SaveFileDialog> asked;
        std::deque<std::u16string> answers = {
            platform::PathText(s.bookPath),  // taken: the book itself
            platform::PathText(s.books / "直した.csv")};
        // Replaces the save dialog until the end of the test. When the answers run out it reports
        // a cancel, so an unexpected third round ends the loop instead of repeating it.
        const platform::ScopedHooks dialogs(
            {.saveFileDialog =
                 [&](const platform::SaveFileDialog& dialog) -> std::optional<std::u16string> {
                asked.push_back(dialog);
                if (answers.empty()) {
                    return std::nullopt;
                }
                std::u16string answer = answers.front();
                answers.pop_front();
                return answer;
            }});
        s.CorrectFromDialog(0, 0);
        // Meant for the closing question; the error about the taken name is shown before it.
        s.boxes.QueueAnswer(platform::MessageAnswer::Yes);  // judge the copy
        s.Click("saveCopyButton");

        QCOMPARE(asked.size(), size_t{2});
        QCOMPARE(QString::fromStdU16String(asked[0].title), QStringLiteral("修正した住所録を保存"));
        // The first dialog starts in the book's folder with a name derived from the book's.
        QCOMPARE(asked[0].initialFolder, platform::PathText(s.books.Path()) + u"/");
        QCOMPARE(QString::fromStdU16String(asked[0].fileName),
                 QStringLiteral("住所録_修正済み.csv"));
        QCOMPARE(asked[0].owner, platform::ui::HandleOf(&s.form));
        // The second round offers the refused path in full as the file name.
        QCOMPARE(asked[1].fileName, platform::PathText(s.bookPath));
        QCOMPARE(s.Texts().size(), 2);
        QCOMPARE(s.Texts()[0],
                 QStringLiteral("同じ名前のファイルが既にあります。別の名前を指定してください。"));
        // Compared from the end, because the text before it contains the temporary path. The
        // question follows the count directly, so no correction was left unwritten.
        QVERIFY2(s.Texts()[1].endsWith(QStringLiteral(
                     "郵便番号を修正 1件\n\n保存した住所録を、同じ列の設定で続けて診断しますか？")),
                 qPrintable(s.Texts()[1]));

        std::u16string expected = kBook;
        // 〒100-0002 is nine characters long. Only these differ in the copy: the 〒 mark, the quotes
        // and the line ends come through unchanged.
        expected.replace(expected.find(u"〒100-0002"), 9, u"〒100-0005");
        QCOMPARE(velkoria::test_support::ReadBytes(s.books / "直した.csv"), text::ToAnsi(expected));
        // The book itself stays as it was, although its own path was the first answer.
        QCOMPARE(velkoria::test_support::ReadBytes(s.bookPath), text::ToAnsi(kBook));
        QCOMPARE(s.opened, std::vector<std::string>{s.books / "直した.csv"});
        // The columns of the first run go along with the copy; 3 is the address column set in
        // Scene.
        QCOMPARE(s.openedMapping.address1Column, 3);
    }

    // The dialog offers a free name, so the refusal can come only from the changed book and not
    // from the name.
    void aBookChangedSinceTheRunIsNotCopied() {
        Scene s;
        const platform::ScopedHooks dialogs(
            {.saveFileDialog =
                 [&](const platform::SaveFileDialog&) -> std::optional<std::u16string> {
                return platform::PathText(s.books / "直した.csv");
            }});
        s.CorrectFromDialog(0, 0);
        // Overwrites the book with its heading line alone, after the run has judged four records.
        velkoria::test_support::WriteBytes(s.bookPath, text::ToAnsi(u"氏名,郵便番号,住所\r\n"));
        s.Click("saveCopyButton");
        // Comparing the whole list also shows that there was a single box and no further question.
        QCOMPARE(s.Texts(), QStringList{QStringLiteral(
                                "住所録が診断の後で変更されたため、修正した住所録を保存できません"
                                "！\nもう一度診断してから保存してください。")});
        // The refusal comes before anything is written under the chosen name.
        QVERIFY(!platform::PathExists(s.books / "直した.csv"));
        QVERIFY(s.opened.empty());
    }
};

int main(int argc, char** argv) {
    // The application object must exist before the first widget, and so before any Scene is built.
    platform::ui::QtApplication application(argc, argv);
    ResultWindowCorrectionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "result_window_corrections_test.moc"
