/*
 * Drives a real result window through its widgets and checks what a user would see: grid contents
 * and colours, placement, links, keyboard order and exported files. The tests build a Scene, which
 * puts hooks for the screen size and the desktop folder in place and records message boxes instead
 * of leaving them to a user. They then fill the window with ShowResults, act by mouse, key or
 * combo box signal, and compare widget state, recorded texts or file bytes. Expected export bytes
 * come from ExportText, so these tests cover the window's part of the export and not the row
 * format itself.
 */
#include "run/ui/result_window.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "platform/application.h"
#include "platform/desktop_folder.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/path_text.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "run/export_encoding.h"
#include "run/export_text.h"
#include "run/ui/result_table_model.h"
#include "tests/support/export_captions.h"
#include "tests/support/find_control.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/result_rows_of.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using velkoria::ResultWindow;
using velkoria::test_support::Find;

namespace {

// The literals here are Unicode while ResultRowsOf is given ANSI lines, so each line is converted
// first. One string is one CSV record, quotes included.
velkoria::ResultRows Ansi(const QStringList& lines) {
    std::vector<std::string> ansi;
    for (const QString& line : lines) {
        ansi.push_back(text::ToAnsi(line.toStdU16String()));
    }
    return velkoria::test_support::ResultRowsOf(ansi);
}

// One row of each verdict, in the order of the address book.
const QStringList kResults = {
    "山田,,100-0001,\"丸の内 一丁目\",,,,東京都千代田区千代田,ＯＫ！",
    "\"a,b\",,1000001,東京都千代田区丸の内,,,,東京都千代田区千代田,住所アンマッチ！",
    "\"x\"\"y\",,060-0000,北海道札幌市中央区北1条西2,,,,"
    "北海道札幌市中央区≪町域名の特定不可≫,一部を除きＯＫ！",
    ",,999-9999,東京都,,,,？,住所変換エラー！",
};

// The test keeps its own copies of the colours, so a changed shade in the window makes RowColour
// return a hex name and the comparison fail.
const QColor kCrimson(220, 20, 60);
const QColor kGrey(128, 128, 128);

QString Cell(const ResultWindow& form, int row, int column) {
    return form.Model().index(row, column).data().toString();
}

// The colour every cell of the row takes, or "mixed".
QString RowColour(const ResultWindow& form, int row) {
    QStringList colours;
    for (int column = 0; column < 9; ++column) {
        const QVariant colour = form.Model().index(row, column).data(Qt::ForegroundRole);
        // A cell without a foreground value leaves the colour to the view and counts as "default".
        // An unexpected colour is reported as its #rrggbb name, which makes the failure message
        // readable.
        colours.append(!colour.isValid()                    ? "default"
                       : colour.value<QColor>() == kCrimson ? "crimson"
                       : colour.value<QColor>() == kGrey    ? "grey"
                                                            : colour.value<QColor>().name());
    }
    // Nine equal entries shrink to one. A row with crimson and grey cells would give "mixed:
    // crimson grey", which matches no expected value.
    colours.removeDuplicates();
    return colours.size() == 1 ? colours.front() : "mixed: " + colours.join(u' ');
}

// A result window on a screen of the given size, with a desktop folder of its own.
struct Scene {
    // The hooks capture this and read the members when called, not when installed. A test can
    // therefore assign desktop after construction and the next export sees the new value.
    explicit Scene(platform::ScreenSize screenSize = {1920, 1080})
        : screen(screenSize),
          desktop(folder.Path()),
          hooks({.desktopFolder = [this] { return desktop; },
                 .screenSize = [this] { return screen; }}) {}

    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is emitted by hand after the index is set. The order matters, because ChooseExportRows reads
    // currentIndex.
    void Choose(int index) {
        Find<QComboBox>(form, "exportChoiceComboBox")->setCurrentIndex(index);
        emit Find<QComboBox>(form, "exportChoiceComboBox")->activated(index);
    }
    // The click has an effect only if Choose enabled the button, so Export(0) would write nothing.
    void Export(int index) {
        Choose(index);
        QTest::mouseClick(Find<QPushButton>(form, "exportButton"), Qt::LeftButton);
    }
    // Each box becomes "caption|text" in the order shown. The suffix for a wrong owner lets the
    // plain comparisons in the tests check ownership as well.
    QStringList Texts() const {
        QStringList texts;
        for (const platform::MessageBoxRequest& box : boxes.Shown()) {
            texts.append(QString::fromStdU16String(box.caption) + u'|' +
                         QString::fromStdU16String(box.text) +
                         (box.owner == platform::ui::HandleOf(const_cast<ResultWindow*>(&form))
                              ? ""
                              : " (not owned by the result window)"));
        }
        return texts;
    }
    // Built from folder and not from desktop, so it keeps pointing into the temporary folder even
    // after a test has redirected desktop.
    std::string ExportPath(const char16_t* name) const {
        return folder.Path() + platform::kPathSeparator + platform::PathFromText(name);
    }

    // The order of these members matters. The folder must exist before desktop copies its path,
    // and the hooks and the recorder must be in place before the window is built. Destruction runs
    // backwards, so the window goes first, while everything it may call is still there.
    velkoria::test_support::TempFolder folder;
    platform::ScreenSize screen;
    std::string desktop;
    platform::ScopedHooks hooks;
    velkoria::test_support::MessageBoxRecorder boxes;
    ResultWindow form;
};

// The names in the order the export tries them: the plain one, then (2), then (3).
constexpr char16_t kExportName[] = u"Velkoriaエクスポートファイル.csv";
constexpr char16_t kExportName2[] = u"Velkoriaエクスポートファイル(2).csv";
constexpr char16_t kExportName3[] = u"Velkoriaエクスポートファイル(3).csv";

}  // namespace

class ResultWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The four rows of kResults cover the verdicts in turn: ＯＫ！ keeps the default colour, 住所アンマッチ！
    // is crimson, 一部を除きＯＫ！ is grey and 住所変換エラー！ is crimson again.
    void theGridShowsEachRowInTheColourOfItsVerdict() {
        Scene s;
        s.form.ShowResults(Ansi(kResults));

        QCOMPARE(s.form.windowTitle(), QStringLiteral("処理結果"));
        QCOMPARE(Find<QTableView>(s.form, "resultGrid")->model()->rowCount(), 4);
        QCOMPARE(RowColour(s.form, 0), QStringLiteral("default"));
        QCOMPARE(RowColour(s.form, 1), QStringLiteral("crimson"));
        QCOMPARE(RowColour(s.form, 2), QStringLiteral("grey"));
        QCOMPARE(RowColour(s.form, 3), QStringLiteral("crimson"));
        // Cells show the fields as the address book had them; an empty field is one space.
        QCOMPARE(Cell(s.form, 0, 3), QStringLiteral("丸の内 一丁目"));
        // The quotes around the field are gone and its comma did not split it. In the next row the
        // doubled quote of "x""y" has become a single one.
        QCOMPARE(Cell(s.form, 1, 0), QStringLiteral("a,b"));
        QCOMPARE(Cell(s.form, 2, 0), QStringLiteral("x\"y"));
        QCOMPARE(Cell(s.form, 3, 0), QStringLiteral(" "));
        QCOMPARE(Cell(s.form, 3, 7), QStringLiteral("？"));

        QStringList captions;
        QList<int> widths;
        for (int column = 0; column < 9; ++column) {
            captions.append(s.form.Model().headerData(column, Qt::Horizontal).toString());
            widths.append(Find<QTableView>(s.form, "resultGrid")->columnWidth(column));
        }
        // The grid headings must be the same nine captions the export uses, so the shared constant
        // is split at its commas and compared with the model's header.
        QCOMPARE(captions,
                 QString::fromStdU16String(std::u16string(velkoria::test_support::kExportCaptions))
                     .split(','));
        QCOMPARE(widths, (QList<int>{88, 88, 80, 120, 120, 120, 120, 120, 120}));
        QCOMPARE(Find<QTableView>(s.form, "resultGrid")->rowHeight(0), 16);
    }

    // Column 3 starts at 120 and is dragged to 200. Refilling with fewer rows must not bring back
    // the initial widths, and an empty result must clear the grid instead of keeping old rows.
    void aRefillKeepsTheColumnWidthsTheUserSet() {
        Scene s;
        s.form.ShowResults(Ansi(kResults));
        Find<QTableView>(s.form, "resultGrid")->horizontalHeader()->resizeSection(3, 200);
        s.form.ShowResults(Ansi(kResults.mid(0, 1)));

        QCOMPARE(Find<QTableView>(s.form, "resultGrid")->model()->rowCount(), 1);
        QCOMPARE(Find<QTableView>(s.form, "resultGrid")->columnWidth(3), 200);
        s.form.ShowResults(velkoria::ResultRows());
        QCOMPARE(Find<QTableView>(s.form, "resultGrid")->model()->rowCount(), 0);
    }

    void placementOnShowFollowsTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<bool>("maximised");

        // The expected numbers follow one pattern: 1024 wide, 90 percent of the screen height but
        // at most 768, centred and then raised by 16. For 1280x800 that is x = (1280 - 1024) / 2 =
        // 128, height 720 and y = (800 - 720) / 2 - 16 = 24. Only the 1024x768 row also takes 90
        // percent of the width, 921, and is maximised; the 1025x768 and 1024x1024 rows fix the
        // border on either side.
        QTest::newRow("1024x768 is small") << QSize(1024, 768) << QRect(51, 22, 921, 691) << true;
        QTest::newRow("1025x768") << QSize(1025, 768) << QRect(0, 22, 1024, 691) << false;
        QTest::newRow("1280x800") << QSize(1280, 800) << QRect(128, 24, 1024, 720) << false;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(448, 140, 1024, 768) << false;
        QTest::newRow("1024x1024") << QSize(1024, 1024) << QRect(0, 112, 1024, 768) << false;
    }
    void placementOnShowFollowsTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QRect, placed);
        QFETCH(bool, maximised);
        Scene s({screen.width(), screen.height()});
        // Where the window frame stands and how big its inside is, once restored.
        auto restored = [&s] {
            // While maximised, the window reports its maximised size, so it has to be restored
            // before the planned placement can be read.
            s.form.showNormal();
            return QRect(s.form.pos(), s.form.size());
        };
        s.form.ShowResults(Ansi(kResults));
        // Must be checked before restored() is called, since that call ends the maximised state.
        QCOMPARE(s.form.isMaximized(), maximised);
        QCOMPARE(restored(), placed);

        // A window already up keeps its place when a later run refills it ...
        s.form.setGeometry(10, 20, 700, 500);
        // setGeometry places the inside of the window but pos() includes the frame, so the
        // position is read back instead of being compared with 10, 20.
        const QRect moved(s.form.pos(), s.form.size());
        s.form.ShowResults(Ansi(kResults));
        QCOMPARE(QRect(s.form.pos(), s.form.size()), moved);
        // ... and is placed afresh when it was minimised.
        s.form.showMinimized();
        s.form.ShowResults(Ansi(kResults));
        QVERIFY(!s.form.isMinimized());
        QCOMPARE(s.form.isMaximized(), maximised);
        QCOMPARE(restored(), placed);
    }

    void theLinksLightUpUnderThePointerAndExplain() {
        Scene s;
        s.form.ShowResults(Ansi(kResults));
        // Pointer moves are only meaningful once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));
        auto colour = [](const QLabel* link) {
            return link->palette().color(QPalette::WindowText);
        };
        for (QLabel* link :
             {Find<QLabel>(s.form, "conversionErrorLink"), Find<QLabel>(s.form, "mismatchLink"),
              Find<QLabel>(s.form, "partlyOkLink")}) {
            // At rest the links are navy, underlined and carry a tooltip. The steps below check
            // that the brighter blue follows the pointer and that the link it left turns navy
            // again.
            QCOMPARE(colour(link), QColor(0, 0, 128));
            QVERIFY(link->font().underline());
            QCOMPARE(link->toolTip(), QStringLiteral("クリックしてください！"));
        }
        QTest::mouseMove(Find<QLabel>(s.form, "mismatchLink"));
        QCOMPARE(colour(Find<QLabel>(s.form, "mismatchLink")), QColor(0, 0, 255));
        QCOMPARE(colour(Find<QLabel>(s.form, "conversionErrorLink")), QColor(0, 0, 128));
        QTest::mouseMove(Find<QLabel>(s.form, "conversionErrorLink"));
        QCOMPARE(colour(Find<QLabel>(s.form, "mismatchLink")), QColor(0, 0, 128));
        QCOMPARE(colour(Find<QLabel>(s.form, "conversionErrorLink")), QColor(0, 0, 255));

        for (QLabel* link :
             {Find<QLabel>(s.form, "conversionErrorLink"), Find<QLabel>(s.form, "mismatchLink"),
              Find<QLabel>(s.form, "partlyOkLink")}) {
            // Each click must open one box, in the order of the links. The comparison below covers
            // captions, full texts, order and owner at once.
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QCOMPARE(
            s.Texts(),
            (QStringList{
                "情報|「診断結果」の「住所変換エラー！」に関して\n\n"
                "チェックプログラムにより、郵便番号データに誤りがあると思われる場合に表示されるメッ"
                "セージです。\nよって、このメッセージが表示された場合には、郵便番号データを確認して"
                "いただく必要があります。",
                "情報|「診断結果」の「住所アンマッチ！」に関して\n\n"
                "チェックプログラムにより、郵便番号データおよび住所データのどちらか一方、または両方"
                "に誤りがあると思われる場合に表示されるメッセージです。\nよって、このメッセージが表"
                "示された場合には、郵便番号データおよび住所データを確認していただく必要があります"
                "。",
                "情報|「診断結果」の「一部を除きＯＫ！」に関して\n\n"
                "チェックプログラムにより、町域名の照合を除いては誤りがなかったと思われる場合に表示"
                "されるメッセージです。\nこのメッセージが表示された場合には、念のため郵便番号データ"
                "および住所データの町域名部分を確認していただく事が望ましいでしょう。"}));
    }

    // By keys alone, as a user without a mouse: Tab leaves the grid for the
    // links, the export list, 実行 and 閉じる in the window's order and comes
    // back to the grid, Shift+Tab goes the other way, each of them shows the
    // focus, and a key does what a click does.
    void theKeyboardReachesEveryControlInTheWindowsOrder() {
        Scene s;
        s.form.ShowResults(Ansi(kResults));
        // Qt reports a focus widget only for the active window, so without this wait the first
        // focus check could fail for reasons outside the code under test.
        QVERIFY(QTest::qWaitForWindowActive(&s.form));
        QWindow* window = s.form.windowHandle();
        // Keys go to the window and not to a chosen widget, so Qt delivers them to whatever has
        // the focus, as with a real keyboard. The result is the widget that has the focus after
        // the key was handled.
        const auto press = [window](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(window, key, modifiers);
            return QApplication::focusWidget();
        };
        ResultWindow& f = s.form;
        QCOMPARE(QApplication::focusWidget(), Find<QTableView>(f, "resultGrid"));
        for (QWidget* next :
             {Find<QWidget>(f, "conversionErrorLink"), Find<QWidget>(f, "mismatchLink"),
              Find<QWidget>(f, "partlyOkLink"), Find<QWidget>(f, "exportChoiceComboBox")}) {
            QCOMPARE(press(Qt::Key_Tab), next);
        }
        // A choice of rows enables 実行, the next stop.
        QCOMPARE(press(Qt::Key_Down), Find<QComboBox>(f, "exportChoiceComboBox"));
        QCOMPARE(Find<QComboBox>(f, "exportChoiceComboBox")->currentIndex(), 1);
        for (QWidget* next : {Find<QWidget>(f, "exportButton"), Find<QWidget>(f, "closeButton"),
                              Find<QWidget>(f, "resultGrid")}) {
            QCOMPARE(press(Qt::Key_Tab), next);
        }

        // On the way back each control is pictured while it has the focus. The pictures are
        // compared only after the focus has reached the grid, when none of the six has it, so an
        // identical picture means the focus is invisible on that control.
        std::vector<std::pair<QWidget*, QImage>> focused;
        for (QWidget* previous :
             {Find<QWidget>(f, "closeButton"), Find<QWidget>(f, "exportButton"),
              Find<QWidget>(f, "exportChoiceComboBox"), Find<QWidget>(f, "partlyOkLink"),
              Find<QWidget>(f, "mismatchLink"), Find<QWidget>(f, "conversionErrorLink")}) {
            QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), previous);
            focused.emplace_back(previous, previous->grab().toImage());
        }
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), Find<QTableView>(f, "resultGrid"));
        for (const auto& [control, picture] : focused) {
            QVERIFY2(control->grab().toImage() != picture,
                     qPrintable(control->objectName() + " looks the same with the focus"));
        }

        // From the grid, two Tabs lead past the first link to the second. Return and Space must
        // each open its message, and the focus must stay on the link, so the recorder counts one
        // box and then two.
        press(Qt::Key_Tab);
        QCOMPARE(press(Qt::Key_Tab), Find<QLabel>(f, "mismatchLink"));
        press(Qt::Key_Return);
        QCOMPARE(s.Texts().size(), 1);
        QVERIFY(s.Texts().front().startsWith("情報|「診断結果」の「住所アンマッチ！」に関して"));
        QCOMPARE(press(Qt::Key_Space), Find<QLabel>(f, "mismatchLink"));
        QCOMPARE(s.Texts().size(), 2);

        // Three steps back from the second link: the first link, the grid, and around to 閉じる.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), Find<QPushButton>(f, "closeButton"));
        press(Qt::Key_Space);
        QVERIFY(f.isHidden());
        // The list stood at 1 since the Down key, so 0 shows that 閉じる by keyboard resets the
        // choice just as a click does.
        QCOMPARE(Find<QComboBox>(f, "exportChoiceComboBox")->currentIndex(), 0);
    }

    void closeResetsTheExportChoiceButTheTitleBarKeepsIt() {
        Scene s;
        s.form.ShowResults(Ansi(kResults));
        s.Choose(3);
        // close() stands for the title bar: the window hides, but choice 3 and the enabled button
        // survive. The second half shows the window again and uses 閉じる, which resets both.
        s.form.close();
        QVERIFY(s.form.isHidden());
        QCOMPARE(Find<QComboBox>(s.form, "exportChoiceComboBox")->currentIndex(), 3);
        QVERIFY(Find<QPushButton>(s.form, "exportButton")->isEnabled());

        s.form.ShowResults(Ansi(kResults));
        QTest::mouseClick(Find<QPushButton>(s.form, "closeButton"), Qt::LeftButton);
        QVERIFY(s.form.isHidden());
        QCOMPARE(Find<QComboBox>(s.form, "exportChoiceComboBox")->currentIndex(), 0);
        QVERIFY(!Find<QPushButton>(s.form, "exportButton")->isEnabled());
    }

    void exportsTakeTheFirstFreeNameOnTheDesktop() {
        Scene s;
        s.form.ShowResults(Ansi(kResults));
        QCOMPARE(Find<QComboBox>(s.form, "exportChoiceComboBox")->count(), 8);
        QVERIFY(!Find<QPushButton>(s.form, "exportButton")->isEnabled());

        // With (2) already taken, the first export gets the plain name and the second must skip to
        // (3). The foreign file is read back at the end to prove it was not overwritten.
        velkoria::test_support::WriteBytes(s.ExportPath(kExportName2), "mine");
        s.Export(6);
        // A successful export clears the choice, so the second export has to choose again.
        QCOMPARE(Find<QComboBox>(s.form, "exportChoiceComboBox")->currentIndex(), 0);
        QVERIFY(!Find<QPushButton>(s.form, "exportButton")->isEnabled());
        s.Export(1);

        QCOMPARE(s.Texts(),
                 (QStringList{"情報|デスクトップ上に、「Velkoriaエクスポートファイル.csv」を作成"
                              "しました！",
                              "情報|デスクトップ上に、「Velkoriaエクスポートファイル(3).csv」を作"
                              "成しました！"}));
        // Index 6 in the list has to arrive as ConversionErrorOrMismatch and, further down, index
        // 1 as All. This ties the order of the entries to the enum.
        QCOMPARE(velkoria::test_support::ReadBytes(s.ExportPath(kExportName)),
                 velkoria::ExportText(Ansi(kResults),
                                      velkoria::ExportChoice::ConversionErrorOrMismatch));
        QCOMPARE(velkoria::test_support::ReadBytes(s.ExportPath(kExportName2)),
                 std::string("mine"));
        QCOMPARE(velkoria::test_support::ReadBytes(s.ExportPath(kExportName3)),
                 velkoria::ExportText(Ansi(kResults), velkoria::ExportChoice::All));
    }

    // The options dialog's choice holds from the next export on.
    void theExportIsInTheEncodingTheOptionsStore() {
        Scene s;
        velkoria::test_support::TempFolder program;
        platform::CreateFolder(program / "data");
        // The source reads the stored option at each call, so the window needs no notice when the
        // setting changes between the two exports.
        s.form.SetExportEncodingSource(
            [&] { return velkoria::StoredExportEncoding(program.Path()); });
        s.form.ShowResults(Ansi(kResults));
        // Nothing has been stored yet, so this export shows the default, CP932. The next one
        // follows the stored option and lands in the file numbered (2).
        s.Export(1);
        velkoria::TextList lines;
        velkoria::WriteWindowExportInUtf8WithBom(program.Path(), true, lines);
        s.Export(1);

        const std::string cp932 = velkoria::ExportText(Ansi(kResults), velkoria::ExportChoice::All);
        QCOMPARE(velkoria::test_support::ReadBytes(s.ExportPath(kExportName)), cp932);
        // The second file must hold the same text as the first: the CP932 bytes are decoded,
        // encoded as UTF-8 and preceded by the byte order mark EF BB BF.
        QCOMPARE(QByteArray::fromStdString(
                     velkoria::test_support::ReadBytes(s.ExportPath(kExportName2))),
                 "\xEF\xBB\xBF" + QString::fromStdU16String(text::FromAnsi(cp932)).toUtf8());
    }

    // Two ways to fail: a folder path that does not exist, so the file cannot be created, and an
    // empty path, which Export rejects before it tries. Both must look the same to the user.
    void aFailedExportKeepsTheChoice_data() {
        QTest::addColumn<bool>("noDesktop");
        QTest::newRow("the desktop folder is gone") << false;
        QTest::newRow("the shell gives no desktop folder") << true;
    }
    void aFailedExportKeepsTheChoice() {
        QFETCH(bool, noDesktop);
        Scene s;
        s.desktop = noDesktop ? std::string() : s.folder / "gone";
        s.form.ShowResults(Ansi(kResults));
        s.Export(4);

        QCOMPARE(
            s.Texts(),
            QStringList{"エラー|作成しようとしたファイルのエクスポートエラーが発生しました！"});
        // The reset in Export comes after the file is written, so a failure leaves choice 4 and an
        // enabled button for another try.
        QCOMPARE(Find<QComboBox>(s.form, "exportChoiceComboBox")->currentIndex(), 4);
        QVERIFY(Find<QPushButton>(s.form, "exportButton")->isEnabled());
    }
};

int main(int argc, char** argv) {
    // Qt needs its application object before the first widget, and the tests create their windows
    // inside qExec. The returned value is the number of failures, so the process exits with 0 only
    // when the tests pass.
    platform::ui::QtApplication application(argc, argv);
    ResultWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "result_window_test.moc"
