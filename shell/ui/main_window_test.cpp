/*
 * Drives the main window the way a user would and checks what it shows, stores and asks. Each test
 * builds a Scene, which puts a temporary folder, recorded message boxes and a scripted file dialog
 * around a real window; helpers then click, choose and trigger controls found by their object
 * names. Many cases are rows of a table: steps to play, then the expected enabled controls, ticks,
 * mapping, labels and message boxes, which one test compares for each row. Layout, focus, dropped
 * files and starting a run have tests of their own.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "input/ui/column_combo_box.h"
#include "platform/application.h"
#include "platform/desktop_folder.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/open_file_dialog.h"
#include "platform/path_text.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "run/ui/progress_window.h"
#include "shell/ui/main_window.h"
#include "tests/support/find_control.h"
#include "tests/support/layout_faults.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using platform::MessageAnswer;
using velkoria::ColumnComboBox;
using velkoria::MainWindow;
using velkoria::test_support::Find;

namespace {

// Two lines of four columns, with the postal code in column 2. Whether the first line is a heading
// or a record depends on the header option alone.
constexpr char16_t kBook[] =
    u"氏名,郵便番号,住所,建物\r\n山田太郎,100-0001,東京都千代田区千代田,1-1\r\n";
// The labels while the header option is off: a column number with the first line's field in
// brackets.
const QString kBookColumns =
    QStringLiteral("1列目（氏名） / 2列目（郵便番号） / 3列目（住所） / 4列目（建物）");
// What a successful read turns on. Enabled() joins names in the order of kSwitches, so this string
// keeps that order; a name can be put before or after it, but one that belongs in the middle, such
// as nameComboBox, needs the whole string written out.
const QString kFileControls = QStringLiteral(
    "resetAction headerOptionCheckBox nameCheckBox postalCodeLabel postalCodeComboBox "
    "address1CheckBox");
const QString kNoColumns = QStringLiteral("0,0,0,0,0,0,0");

// One scenario's world: a folder for its files, the window, and stand-ins
// for the user at the message boxes and at the file dialog.
struct Scene {
    // The lambdas hold this, and the window is made in the body, after the hooks and the recorder
    // are in place. The hooks are declared after the folder, the dialogs and the answer they use,
    // and so are destroyed before them.
    Scene()
        : hooks({.openFileDialog =
                     [this](const platform::OpenFileDialog& dialog) {
                         // Each request is kept for the test to count and inspect. An answer left
                         // empty stands for a cancelled dialog.
                         dialogs.push_back(dialog);
                         return dialogAnswer;
                     },
                 .desktopFolder = [this] { return folder / "Desktop"; }}) {
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        // A failed QVERIFY returns from this constructor only, so scenarios() asks
        // currentTestFailed before it goes on.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // The window goes first, while the hooks and the message box recorder still stand.
    ~Scene() { window.reset(); }

    // Writing a name again replaces the file, which lets a test change a book behind the window's
    // back. The path comes back in the form the path box shows.
    QString Write(const char* name, std::u16string_view text) {
        velkoria::test_support::WriteBytes(folder / name, text::ToAnsi(text));
        return PathOf(name);
    }
    QString PathOf(const char* name) const {
        return QString::fromStdU16String(platform::PathText(folder / name));
    }
    void Open(const QString& path) { window->NameAddressBook(path); }
    void OpenBook() { Open(Write("book.csv", kBook)); }

    velkoria::test_support::TempFolder folder;
    velkoria::test_support::MessageBoxRecorder boxes;
    std::vector<platform::OpenFileDialog> dialogs;
    std::optional<std::u16string> dialogAnswer;
    platform::ScopedHooks hooks;
    std::unique_ptr<MainWindow> window;
};

// The user picks an item of a list; a disabled list takes no choice.
void Choose(const QWidget& window, const QString& list, int index) {
    ColumnComboBox* comboBox = Find<ColumnComboBox>(window, list);
    if (!comboBox->isEnabled()) {
        return;
    }
    // setCurrentIndex emits no activated signal, which is what a user's pick would give, so it is
    // emitted by hand.
    comboBox->setCurrentIndex(index);
    emit comboBox->activated(index);
}

void Click(QAbstractButton* button) {
    // The click lands near the left edge, on a check box's mark: Qt ignores clicks beyond the mark
    // and caption, where the middle of a wide box may lie.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void Click(const QWidget& window, const QString& button) {
    Click(Find<QAbstractButton>(window, button));
}

// The controls that the file and the choices switch on and off, and the
// check boxes among them, in the window's order.
constexpr const char* kSwitches[] = {
    "continueAction",     "resetAction",        "headerOptionCheckBox", "nameCheckBox",
    "nameComboBox",       "secondNameCheckBox", "secondNameComboBox",   "postalCodeLabel",
    "postalCodeComboBox", "address1CheckBox",   "address1ComboBox",     "address2CheckBox",
    "address2ComboBox",   "address3CheckBox",   "address3ComboBox",     "address4CheckBox",
    "address4ComboBox"};
// In the order of the mapping's entries, which scenarios() relies on when it pairs list and entry.
constexpr const char* kLists[] = {"nameComboBox",     "secondNameComboBox", "postalCodeComboBox",
                                  "address1ComboBox", "address2ComboBox",   "address3ComboBox",
                                  "address4ComboBox"};

// Reads the property by name because the list mixes actions and widgets, whose common base is
// QObject.
QString Enabled(const MainWindow& f) {
    QStringList names;
    for (const char* name : kSwitches) {
        if (Find<QObject>(f, name)->property("enabled").toBool()) {
            names.append(QString::fromLatin1(name));
        }
    }
    return names.join(u' ');
}

QString Ticked(const MainWindow& f) {
    QStringList names;
    for (const char* name : kSwitches) {
        // The cast gives null for actions, labels and lists, so one name list serves both here and
        // in Enabled().
        const auto* box = qobject_cast<const QCheckBox*>(Find<QObject>(f, name));
        if (box != nullptr && box->isChecked()) {
            names.append(box->objectName());
        }
    }
    return names.join(u' ');
}

// Writes the seven entries in order, 0 for unchosen: 0,0,2,0,0,0,0 means that only the postal code
// has a column, the second.
QString Mapping(const velkoria::ColumnMapping& mapping) {
    QStringList entries;
    for (std::size_t i = 0; i < velkoria::ColumnMapping::kEntryCount; ++i) {
        entries.append(QString::number(mapping.Entry(i)));
    }
    return entries.join(u',');
}

QString Columns(const ColumnComboBox* list) {
    QStringList labels;
    // Starts at 1 to leave out the unchosen item, so a list that has been reset gives an empty
    // string.
    for (int i = 1; i < list->count(); ++i) {
        labels.append(list->itemText(i));
    }
    return labels.join(QStringLiteral(" / "));
}

QString Columns(const QWidget& window, const QString& list) {
    return Columns(Find<ColumnComboBox>(window, list));
}

void Trigger(const QWidget& window, const QString& action) {
    Find<QAction>(window, action)->trigger();
}

QString IconName(platform::MessageIcon icon) {
    switch (icon) {
        case platform::MessageIcon::Error:
            return QStringLiteral("error");
        case platform::MessageIcon::Question:
            return QStringLiteral("question");
        case platform::MessageIcon::Information:
            break;
    }
    return QStringLiteral("information");
}

// "caption|icon|text" of every box, each of which must belong to the window.
QStringList Boxes(const Scene& scene) {
    QStringList boxes;
    for (const platform::MessageBoxRequest& box : scene.boxes.Shown()) {
        boxes.append(QString::fromStdU16String(box.caption) + u'|' + IconName(box.icon) + u'|' +
                     QString::fromStdU16String(box.text));
        // An extra entry makes the comparison with the expected list fail, even if the box's words
        // are right.
        if (box.owner != platform::ui::HandleOf(scene.window.get())) {
            boxes.append(QStringLiteral("(not owned by the main window)"));
        }
    }
    return boxes;
}

const QString kImportError =
    QStringLiteral("エラー|error|CSVファイルのインポートエラーが発生しました！");
// Shown when both lists stand at the same index; kSameLabel is for different columns whose labels
// read alike.
const QString kSameColumn =
    QStringLiteral("エラー|error|選択した列は既に設定済みです！処理を中止して元の状態に戻します。");
const QString kSameLabel = QStringLiteral(
    "エラー|error|"
    "選択した列名は、既に設定済みの列で使われています！処理を中止して元の状態に戻します。"
    "\n\n※CSVファイル内に同一の列名が存在し、それぞれの列名を選択した事が原因です。");
const QString kDiscard =
    QStringLiteral("確認|question|現在の設定内容を破棄します！よろしいですか？");
const QString kEnd = QStringLiteral("確認|question|アプリケーションを終了してよろしいですか？");

using Steps = std::function<void(Scene&)>;

// Ticks every address part and picks columns 1 to 4 for them.
void ChooseAllAddressParts(Scene& s) {
    MainWindow& f = *s.window;
    s.OpenBook();
    // The parts have to be filled in ascending order: a box is enabled only once the list before
    // it has a column.
    for (int part = 1; part <= 4; ++part) {
        Click(f, QStringLiteral("address%1CheckBox").arg(part));
        Choose(f, QStringLiteral("address%1ComboBox").arg(part), part);
    }
    QCOMPARE(Mapping(f.Mapping()), QStringLiteral("0,0,0,1,2,3,4"));
}

// Stands in for the progress window so that a test sees the request and the order of the two calls
// without a run taking place.
class RecordingProgressWindow : public velkoria::ProgressWindow {
  public:
    void PrepareRun(const velkoria::RunRequest& runRequest) override {
        request = runRequest;
        // The count of lines goes into the entry, so a book of three lines gives "PrepareRun 3".
        calls.append(QStringLiteral("PrepareRun %1").arg(runRequest.recordLines->size()));
    }
    void ShowModal() override { calls.append(QStringLiteral("ShowModal")); }
    QStringList calls;
    velkoria::RunRequest request;
};

}  // namespace

// QtTest carries table values as meta types, which needs this for a type Qt does not know; the
// macro has to stand at global scope.
Q_DECLARE_METATYPE(Steps)

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The terminated mark outlives a window, and QtTest calls init before each test and each table
    // row, so one row's exit does not show in the next.
    void init() { platform::Application::ClearTerminated(); }

    // Each row gives the steps, then the state expected after them; the checks themselves are in
    // scenarios(). Expected boxes hold questions as well as errors, in the order shown.
    void scenarios_data() {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("mapping");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QStringList>("boxes");

        // With no path, none of the listed controls is enabled, Reset included, and the lists hold
        // just the unchosen item.
        QTest::newRow("as created") << Steps([](Scene&) {}) << ""
                                    << "" << kNoColumns << "" << QStringList{};

        QTest::newRow("typing a path letter by letter") << Steps([](Scene& s) {
            const QString path = s.Write("book.csv", kBook);
            auto* edit = Find<QLineEdit>(*s.window, "bookPathEdit");
            edit->setFocus();
            // Each letter changes the text and so runs ReadNamedBook. Only the whole path names a
            // book; then the count is 5, four columns and the unchosen item, and 1 before that.
            for (QChar letter : path) {
                QTest::keyClicks(edit, QString(letter));
                const bool whole = edit->text() == path;
                QCOMPARE(Find<QCheckBox>(*s.window, "headerOptionCheckBox")->isEnabled(), whole);
                QCOMPARE(Find<ColumnComboBox>(*s.window, "postalCodeComboBox")->count(),
                         whole ? 5 : 1);
            }
            s.Write("book.csv", u"郵便番号,住所\r\n100-0001,東京都\r\n");
            // The path without its last letter names no file, so the lists are emptied; typing the
            // letter again reads the file afresh and finds its two new columns.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QCOMPARE(Find<ColumnComboBox>(*s.window, "postalCodeComboBox")->count(), 1);
            QTest::keyClicks(edit, QStringLiteral("v"));
        }) << kFileControls << "" << kNoColumns << "1列目（郵便番号） / 2列目（住所）"
                                                        << QStringList{};

        // The name ends like a CSV file's, but IsFolder turns it away. Reset is on because the
        // path box is not empty, and no error is shown.
        QTest::newRow("a folder named x.csv is not read") << Steps([](Scene& s) {
            std::filesystem::create_directory(s.folder / "x.csv");
            s.Open(s.PathOf("x.csv"));
        }) << "resetAction"
                                                          << "" << kNoColumns << ""
                                                          << QStringList{};

        // .csv and .CSV are accepted, but not this mixed case; the path is then treated like one
        // still being typed, without a message.
        QTest::newRow("the .Csv extension is not read")
            << Steps([](Scene& s) { s.Open(s.Write("book.Csv", kBook)); }) << "resetAction"
            << "" << kNoColumns << "" << QStringList{};

        QTest::newRow("the .CSV extension is read")
            << Steps([](Scene& s) { s.Open(s.Write("BOOK.CSV", kBook)); }) << kFileControls << ""
            << kNoColumns << kBookColumns << QStringList{};

        // A file with the right name but no content gets as far as LoadAddressBook and so raises
        // the error box. The name tick made on the earlier book is gone, as ResetForPathChange ran
        // first.
        QTest::newRow("a failed probe keeps the path and switches the controls off")
            << Steps([](Scene& s) {
                   s.OpenBook();
                   Click(*s.window, "nameCheckBox");
                   const QString empty = s.Write("empty.csv", u"");
                   s.Open(empty);
                   QCOMPARE(Find<QLineEdit>(*s.window, "bookPathEdit")->text(), empty);
               })
            << "resetAction"
            << "" << kNoColumns << "" << QStringList{kImportError};

        QTest::newRow("a file of line breaks only is an import error")
            << Steps([](Scene& s) { s.Open(s.Write("breaks.csv", u"\r\n\n\r")); }) << "resetAction"
            << "" << kNoColumns << "" << QStringList{kImportError};

        // Without the header option a field of 12 characters stays whole and a longer one is cut
        // to 12 bytes, six wide characters or twelve letters, before the dots. With the option the
        // limit is 16: sixteen wide characters stay whole, and seventeen letters are cut to
        // sixteen.
        QTest::newRow("labels at 12 and 16 characters; the header option drops the choices")
            << Steps([](Scene& s) {
                   s.Open(s.Write("labels.csv",
                                  u"一二三四五六七八九十壱弐,一二三四五六七八九十壱弐参,,"
                                  u"一二三四五六七八九十壱弐参四五六,abcdefghijklmnopq\r\n"));
                   QCOMPARE(Columns(*s.window, "nameComboBox"),
                            QStringLiteral(
                                "1列目（一二三四五六七八九十壱弐） / 2列目（一二三四五六...） / "
                                "3列目（※空白） / 4列目（一二三四五六...） / "
                                "5列目（abcdefghijkl...）"));
                   Choose(*s.window, "postalCodeComboBox", 2);
                   QVERIFY(Find<QAction>(*s.window, "continueAction")->isEnabled());
                   // Ticking the header box relabels the lists, so the postal code is dropped and
                   // Continue goes off again.
                   Click(*s.window, "headerOptionCheckBox");
               })
            << kFileControls << "headerOptionCheckBox" << kNoColumns
            << "一二三四五六七八九十壱弐 / 一二三四五六七八九十壱弐参 / ※空白 / "
               "一二三四五六七八九十壱弐参四五六 / abcdefghijklmnop..."
            << QStringList{};

        QTest::newRow("first kind of duplicate: a column chosen twice")
            << Steps([](Scene& s) {
                   s.OpenBook();
                   Choose(*s.window, "postalCodeComboBox", 2);
                   Click(*s.window, "address1CheckBox");
                   Choose(*s.window, "address1ComboBox", 2);
                   // Refused, the list falls back to the entry the mapping still holds: 0 the
                   // first time, 3 the second, hence the end state 0,0,2,3,0,0,0 and two messages.
                   QCOMPARE(Find<ColumnComboBox>(*s.window, "address1ComboBox")->currentIndex(), 0);
                   Choose(*s.window, "address1ComboBox", 3);
                   Choose(*s.window, "address1ComboBox", 2);
               })
            << "continueAction " + kFileControls + " address1ComboBox address2CheckBox"
            << "address1CheckBox"
            << "0,0,2,3,0,0,0" << kBookColumns << QStringList{kSameColumn, kSameColumn};

        // Three refusals in turn: column 3 against 1 for the same heading, 5 against 4 for two
        // blank headings, 7 against 6 because the labels are cut after 16 letters and lose the X
        // and Y. Each refused list goes back to unchosen, and the mapping ends as 4,0,0,1,6,0,0.
        QTest::newRow("second kind of duplicate: two columns under one label")
            << Steps([](Scene& s) {
                   MainWindow& f = *s.window;
                   s.Open(s.Write("header.csv",
                                  u"住所,郵便番号,住所,,,abcdefghijklmnopX,"
                                  u"abcdefghijklmnopY\r\n"));
                   Click(f, "headerOptionCheckBox");
                   Click(f, "address1CheckBox");
                   Choose(f, "address1ComboBox", 1);
                   Click(f, "address2CheckBox");
                   Choose(f, "address2ComboBox", 3);  // 住所 again
                   Click(f, "nameCheckBox");
                   Choose(f, "nameComboBox", 4);
                   Click(f, "secondNameCheckBox");
                   Choose(f, "secondNameComboBox", 5);  // ※空白 again
                   // The refusal left the second address part ticked and open, so another column
                   // can be picked at once.
                   Choose(f, "address2ComboBox", 6);
                   Click(f, "address3CheckBox");
                   Choose(f, "address3ComboBox", 7);  // the same 16 bytes again
                   Choose(f, "address3ComboBox", 0);  // ［未選択］ is never a duplicate
               })
            << "resetAction headerOptionCheckBox nameCheckBox nameComboBox secondNameCheckBox "
               "secondNameComboBox postalCodeLabel postalCodeComboBox "
               "address1CheckBox address1ComboBox address2CheckBox address2ComboBox "
               "address3CheckBox address3ComboBox"
            << "headerOptionCheckBox nameCheckBox secondNameCheckBox address1CheckBox "
               "address2CheckBox address3CheckBox"
            << "4,0,0,1,6,0,0"
            << "住所 / 郵便番号 / 住所 / ※空白 / ※空白 / abcdefghijklmnop... / "
               "abcdefghijklmnop..."
            << QStringList{kSameLabel, kSameLabel, kSameLabel};

        // The two name entries go 1,4, then 0,0 when the name is cleared, then 1,0: the second
        // name's list opens again by its kept tick, but its old column does not come back.
        QTest::newRow("the second name waits for the name and keeps its tick")
            << Steps([](Scene& s) {
                   MainWindow& f = *s.window;
                   s.OpenBook();
                   Click(f, "nameCheckBox");
                   Choose(f, "nameComboBox", 1);
                   Click(f, "secondNameCheckBox");
                   Choose(f, "secondNameComboBox", 4);
                   Choose(f, "nameComboBox", 0);
                   QVERIFY(!Find<QCheckBox>(f, "secondNameCheckBox")->isEnabled());
                   QVERIFY(Find<QCheckBox>(f, "secondNameCheckBox")->isChecked());
                   QVERIFY(!Find<ColumnComboBox>(f, "secondNameComboBox")->isEnabled());
                   QCOMPARE(Mapping(f.Mapping()), kNoColumns);
                   Choose(f, "nameComboBox", 1);
               })
            << "resetAction headerOptionCheckBox nameCheckBox nameComboBox secondNameCheckBox "
               "secondNameComboBox postalCodeLabel postalCodeComboBox "
               "address1CheckBox"
            << "nameCheckBox secondNameCheckBox"
            << "1,0,0,0,0,0,0" << kBookColumns << QStringList{};

        // Unticking, unlike choosing nothing, also takes the ticks of the later parts; compare the
        // next row, where they stay.
        QTest::newRow("unticking the address clears all four parts") << Steps([](Scene& s) {
            ChooseAllAddressParts(s);
            Click(*s.window, "address1CheckBox");
        }) << kFileControls << "" << kNoColumns << kBookColumns << QStringList{};

        // From 1,2,3,4 the address entries become 1,0,0,0. The second part stays open for a new
        // choice; the third and fourth keep their ticks but are disabled.
        QTest::newRow("clearing a middle address part holds the later ones back")
            << Steps([](Scene& s) {
                   ChooseAllAddressParts(s);
                   Choose(*s.window, "address2ComboBox", 0);
               })
            << kFileControls + " address1ComboBox address2CheckBox address2ComboBox"
            << "address1CheckBox address2CheckBox address3CheckBox address4CheckBox"
            << "0,0,0,1,0,0,0" << kBookColumns << QStringList{};

        QTest::newRow("the postal code alone decides Continue") << Steps([](Scene& s) {
            s.OpenBook();
            Choose(*s.window, "postalCodeComboBox", 2);
            Choose(*s.window, "postalCodeComboBox", 0);
            QVERIFY(!Find<QAction>(*s.window, "continueAction")->isEnabled());
            Choose(*s.window, "postalCodeComboBox", 2);
        }) << "continueAction " + kFileControls << ""
                                                                << "0,0,2,0,0,0,0" << kBookColumns
                                                                << QStringList{};

        // The header box has the focus when Reset disables it, so this shows that the focus ends
        // in the path box and not at the next control Qt would give it to.
        QTest::newRow("Reset with the focus on the header box") << Steps([](Scene& s) {
            s.OpenBook();
            Click(*s.window, "headerOptionCheckBox");
            QCOMPARE(QApplication::focusWidget(),
                     Find<QCheckBox>(*s.window, "headerOptionCheckBox"));
            Choose(*s.window, "postalCodeComboBox", 1);
            Trigger(*s.window, "resetAction");
            QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*s.window, "bookPathEdit"));
            QCOMPARE(Find<QLineEdit>(*s.window, "bookPathEdit")->text(), QString());
        }) << ""
                                                                << "" << kNoColumns << ""
                                                                << QStringList{};

        // Clearing an empty box emits no textChanged, so nothing uses up the suppress flag; were
        // it left set, the next read would be skipped and the lists would stay empty.
        QTest::newRow("Reset of an empty box leaves the next change to the user")
            << Steps([](Scene& s) {
                   s.window->ResetAfterFormatError();
                   s.OpenBook();
               })
            << kFileControls << "" << kNoColumns << kBookColumns << QStringList{};

        // The box is empty, so there is nothing to discard and no question; the dialog's answer
        // goes through the path box and is read like a typed path.
        QTest::newRow("New with an empty path browses at once") << Steps([](Scene& s) {
            s.dialogAnswer = s.Write("book.csv", kBook).toStdU16String();
            Trigger(*s.window, "newAction");
            QCOMPARE(s.dialogs.size(), 1u);
        }) << kFileControls << "" << kNoColumns << kBookColumns << QStringList{};

        // No answer is queued, which the recorder takes as No.
        QTest::newRow("New with a path asks first; No keeps everything")
            << Steps([](Scene& s) {
                   s.OpenBook();
                   Choose(*s.window, "postalCodeComboBox", 2);
                   Trigger(*s.window, "newAction");
                   QCOMPARE(s.dialogs.size(), 0u);
               })
            << "continueAction " + kFileControls << ""
            << "0,0,2,0,0,0,0" << kBookColumns << QStringList{kDiscard};

        // The dialog has no answer set and counts as cancelled, yet the old path and choices are
        // gone, since Reset runs before Browse.
        QTest::newRow("New with a path asks first; Yes resets and browses")
            << Steps([](Scene& s) {
                   s.OpenBook();
                   Choose(*s.window, "postalCodeComboBox", 2);
                   s.boxes.QueueAnswer(MessageAnswer::Yes);
                   Trigger(*s.window, "newAction");
                   QCOMPARE(s.dialogs.size(), 1u);
                   QCOMPARE(Find<QLineEdit>(*s.window, "bookPathEdit")->text(), QString());
               })
            << ""
            << "" << kNoColumns << "" << QStringList{kDiscard};

        QTest::newRow("Exit ends without a question") << Steps([](Scene& s) {
            Trigger(*s.window, "exitAction");
            QVERIFY(platform::Application::Terminated());
        }) << ""
                                                      << "" << kNoColumns << "" << QStringList{};

        QTest::newRow("closing asks; No keeps the window") << Steps([](Scene& s) {
            // close() reports whether the event was accepted, so false means that closeEvent
            // ignored it.
            QVERIFY(!s.window->close());
            QVERIFY(s.window->isVisible());
            QVERIFY(!platform::Application::Terminated());
        }) << ""
                                                           << "" << kNoColumns << ""
                                                           << QStringList{kEnd};

        QTest::newRow("closing asks; Yes ends") << Steps([](Scene& s) {
            s.boxes.QueueAnswer(MessageAnswer::Yes);
            QVERIFY(s.window->close());
            QVERIFY(platform::Application::Terminated());
        }) << ""
                                                << "" << kNoColumns << "" << QStringList{kEnd};
    }

    void scenarios() {
        QFETCH(Steps, steps);
        Scene scene;
        // QVERIFY and QCOMPARE leave only the function they stand in, so a failure inside the
        // constructor or the steps has to be asked for here.
        if (QTest::currentTestFailed()) {
            return;
        }
        steps(scene);
        if (QTest::currentTestFailed()) {
            return;
        }
        const MainWindow& f = *scene.window;
        QTEST(Enabled(f), "enabled");
        QTEST(Ticked(f), "ticked");
        QTEST(Mapping(f.Mapping()), "mapping");
        QTEST(Boxes(scene), "boxes");
        // Every list offers the same columns, shows the choice its entry
        // holds, and looks grey exactly when it is switched off.
        const velkoria::ColumnMapping& mapping = f.Mapping();
        std::size_t entry = 0;
        for (const char* name : kLists) {
            const ColumnComboBox* list = Find<ColumnComboBox>(f, name);
            QTEST(Columns(list), "columns");
            QCOMPARE(list->itemText(0), QStringLiteral("［未選択］"));
            QCOMPARE(list->currentIndex(), mapping.Entry(entry++));
            QCOMPARE(list->FontColour() == QColor(160, 160, 164), !list->isEnabled());
        }
    }

    void windowKeepsItsFixedLayout() {
        // A fixed screen size lets the centring be worked out whatever display runs the test. It
        // is needed only while the window is made and shown, hence the optional, which is reset
        // right after.
        std::optional<platform::ScopedHooks> screen(std::in_place,
                                                    platform::Hooks{.screenSize = [] {
                                                        return platform::ScreenSize{1280, 1024};
                                                    }});
        Scene scene;
        screen.reset();
        const MainWindow& f = *scene.window;
        QCOMPARE(f.windowTitle(), QStringLiteral("Velkoria"));
        QCOMPARE(f.centralWidget()->size(), QSize(324, 338));
        // Equal smallest and largest sizes mean that the user cannot resize the window.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.pos(), QPoint((1280 - f.width()) / 2, (1024 - f.height()) / 2));
        // The requested font, drawn with a Japanese one where it is missing.
        QCOMPARE(f.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        // QFontInfo tells the font really used for drawing, so these two checks depend on
        // IPAPGothic being installed.
        QCOMPARE(QFontInfo(Find<QLabel>(f, "openingHint")->font()).pixelSize(), 12);
        QCOMPARE(QFontInfo(Find<QLabel>(f, "openingHint")->font()).family(),
                 QStringLiteral("IPAPGothic"));
        // Every caption fits its place in the window's own type, and no
        // control covers another.
        QCOMPARE(velkoria::test_support::LayoutFaults(
                     {f.centralWidget(), Find<QGroupBox>(f, "columnsGroup")}, f.font())
                     .join(u"; "),
                 QString());
        const auto* browse = Find<QPushButton>(f, "browseButton");
        QVERIFY(browse->fontMetrics().horizontalAdvance(browse->text()) < browse->width());
        // Saves a picture of the window when the environment variable holds a file name; otherwise
        // the step is passed over.
        if (const QString snapshot = qEnvironmentVariable("VELKORIA_SNAPSHOT");
            !snapshot.isEmpty()) {
            QVERIFY(scene.window->grab().save(snapshot));
        }
    }

    void toolBarAndMenuShareTheActions() {
        Scene scene;
        MainWindow& f = *scene.window;
        // Found by position, the first item of the second menu, so rearranging the menus breaks
        // this line rather than the window.
        QAction* continueItem = f.menuBar()->actions()[1]->menu()->actions()[0];
        QCOMPARE(continueItem->text(), QStringLiteral("続行(&C)..."));
        QVERIFY(!continueItem->isEnabled());
        QVERIFY(!Find<QToolButton>(f, "continueButton")->isEnabled());
        scene.OpenBook();
        Choose(f, "postalCodeComboBox", 2);
        QVERIFY(continueItem->isEnabled());
        QVERIFY(Find<QToolButton>(f, "continueButton")->isEnabled());
        // The button keeps its own hint however often the action changes.
        QCOMPARE(Find<QToolButton>(f, "continueButton")->toolTip(),
                 QStringLiteral("続行：作業を進めます。"));
        QCOMPARE(Find<QToolButton>(f, "resetButton")->toolTip(),
                 QStringLiteral("リセット：アプリケーションを初期化します。"));
        // Menu item and button each ask once; with no answer queued both are declined and no run
        // starts.
        continueItem->trigger();
        QTest::mouseClick(Find<QToolButton>(f, "continueButton"), Qt::LeftButton);
        QCOMPARE(Boxes(scene).size(), 2);
        // Each picture has a brighter face for the button under the mouse.
        for (const QToolButton* button :
             {Find<QToolButton>(f, "continueButton"), Find<QToolButton>(f, "resetButton")}) {
            const QImage normal = button->icon().pixmap(16, QIcon::Normal).toImage();
            const QImage hot = button->icon().pixmap(16, QIcon::Active).toImage();
            QVERIFY(normal != hot);
            QVERIFY(normal != QImage(normal.size(), normal.format()));
        }
    }

    void keyboardReachesEveryControl() {
        Scene scene;
        MainWindow& f = *scene.window;
        QStringList chain;
        QWidget* start = Find<QLineEdit>(f, "bookPathEdit");
        // Qt's focus chain is a ring, so the walk ends when it returns to the path box. It also
        // passes disabled controls, which is why the whole order can be checked before a file is
        // open.
        for (QWidget* w = start;;) {
            if (w->focusPolicy() & Qt::TabFocus) {
                chain.append(w->objectName());
            }
            w = w->nextInFocusChain();
            if (w == start) {
                break;
            }
        }
        QCOMPARE(chain.join(u' '),
                 QStringLiteral("bookPathEdit browseButton headerOptionCheckBox nameCheckBox "
                                "nameComboBox secondNameCheckBox secondNameComboBox "
                                "postalCodeComboBox address1CheckBox address1ComboBox "
                                "address2CheckBox address2ComboBox address3CheckBox "
                                "address3ComboBox address4CheckBox address4ComboBox"));
        // Alt+F opens the File menu; its N starts New, which browses at once.
        QTest::keyClick(&f, Qt::Key_F, Qt::AltModifier);
        // The open menu is a popup of its own, and the next key has to be sent to it, not to the
        // window.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("ファイル(&F)"));
        QTest::keyClick(menu, Qt::Key_N);
        QCOMPARE(scene.dialogs.size(), 1u);
    }

    void leavingThePathBoxOrTheBrowseButtonDecidesReset() {
        Scene scene;
        MainWindow& f = *scene.window;
        Find<QLineEdit>(f, "bookPathEdit")->setFocus();
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(f, "browseButton"));
        QVERIFY(Find<QAction>(f, "resetAction")->isEnabled());  // the empty box was left
        // With no file read, the controls after the browse button are disabled, so Tab wraps round
        // to the path box.
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(f, "bookPathEdit"));
        QVERIFY(!Find<QAction>(f, "resetAction")
                     ->isEnabled());  // the button was left, the box still empty
        // An x names no file, but Reset depends on the box having text, so it stays on after both
        // controls are left.
        QTest::keyClicks(Find<QLineEdit>(f, "bookPathEdit"), QStringLiteral("x"));
        QTest::keyClick(&f, Qt::Key_Tab);
        QTest::keyClick(&f, Qt::Key_Tab);
        QVERIFY(Find<QAction>(f, "resetAction")->isEnabled());
    }

    void browsingStartsOnTheDesktopAndReadsAChangedPathOnly() {
        Scene scene;
        MainWindow& f = *scene.window;
        const QString path = scene.Write("book.csv", kBook);
        scene.dialogAnswer = path.toStdU16String();
        QTest::mouseClick(Find<QPushButton>(f, "browseButton"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(f, "bookPathEdit")->text(), path);
        QCOMPARE(Columns(f, "postalCodeComboBox"), kBookColumns);
        QCOMPARE(scene.dialogs.size(), 1u);
        const platform::OpenFileDialog& dialog = scene.dialogs[0];
        QCOMPARE(dialog.owner, platform::ui::HandleOf(&f));
        QCOMPARE(QString::fromStdU16String(dialog.title), QStringLiteral("CSVファイルの参照"));
        QCOMPARE(QString::fromStdU16String(dialog.filter),
                 QStringLiteral("CSVファイル(*.csv)|*.csv"));
        // The folder comes from the desktopFolder hook of Scene.
        QCOMPARE(dialog.initialFolder, platform::PathText(scene.folder / "Desktop"));
        QCOMPARE(QString::fromStdU16String(dialog.okButtonText), QStringLiteral("選択(&S)"));

        // The same path again changes no text, so the file is not read again.
        scene.Write("book.csv", u"郵便番号\r\n");
        QTest::mouseClick(Find<QPushButton>(f, "browseButton"), Qt::LeftButton);
        QCOMPARE(Columns(f, "postalCodeComboBox"), kBookColumns);
        // An empty answer is a cancelled dialog: the path stays, though the dialog itself is
        // counted as the third.
        scene.dialogAnswer.reset();
        QTest::mouseClick(Find<QPushButton>(f, "browseButton"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(f, "bookPathEdit")->text(), path);
        QCOMPARE(scene.dialogs.size(), 3u);
    }

    void openingHintBlinksThreeTimesThenStays() {
        Scene scene;
        MainWindow& f = *scene.window;
        auto* timer = Find<QTimer>(f, "blinkTimer");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 500);
        QStringList seen;
        // The first tick changes nothing, the next six hide and show the hint three times, and the
        // eighth stops the timer.
        for (int tick = 0; tick < 8; ++tick) {
            // A tick now rather than in half a second.
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
            seen.append(Find<QLabel>(f, "openingHint")->isHidden() ? QStringLiteral("hidden")
                                                                   : QStringLiteral("shown"));
        }
        QCOMPARE(seen.join(u' '),
                 QStringLiteral("shown hidden shown hidden shown hidden shown shown"));
        QVERIFY(!timer->isActive());
    }

    void continueAsksThenHandsTheRunToTheProgressWindow() {
        Scene scene;
        MainWindow& f = *scene.window;
        RecordingProgressWindow progress;
        f.SetProgressWindow(&progress);
        // The run gets all three lines, heading included, with the header option beside them:
        // hence "PrepareRun 3".
        scene.Open(scene.Write("book.csv", u"氏名,郵便番号\r\n山田,100-0001\r\n川田,060-0000\r\n"));
        Click(f, "headerOptionCheckBox");
        Choose(f, "postalCodeComboBox", 2);
        // No answer is queued for the first try, so it counts as No and the progress window hears
        // nothing.
        Trigger(f, "continueAction");
        QCOMPARE(progress.calls, QStringList{});
        scene.boxes.QueueAnswer(MessageAnswer::Yes);
        Trigger(f, "continueAction");
        QCOMPARE(progress.calls, (QStringList{"PrepareRun 3", "ShowModal"}));
        const QString question = QStringLiteral(
            "確認|question|"
            "これより、CSVファイルに対してのプログラムによるチェック処理を開始します！\n"
            "なお、処理件数によっては時間がかかる場合がありますので、ご了承ください。\n\n"
            "処理を続行しますか？");
        QCOMPARE(Boxes(scene), (QStringList{question, question}));
        // What the run takes from the window: its own lines, not a copy.
        QCOMPARE(progress.request.recordLines.get(), f.Book().RecordLines.get());
        QCOMPARE(progress.request.recordLines->size(), 3u);
        QCOMPARE(Mapping(progress.request.mapping), QStringLiteral("0,0,2,0,0,0,0"));
        QVERIFY(progress.request.headerOption);
    }

    // A corrected copy is judged with the columns of the book it came from,
    // chosen as a user would; a column the copy lacks stays unchosen, and the
    // run still asks first.
    void aCopyIsOpenedWithTheColumnsOfItsBook() {
        Scene scene;
        MainWindow& f = *scene.window;
        RecordingProgressWindow progress;
        f.SetProgressWindow(&progress);
        const std::string copy = scene.folder / "copy.csv";
        velkoria::test_support::WriteBytes(copy, text::ToAnsi(kBook));
        // Answers the question StartRun asks at the end of JudgeWithColumns; no other box comes up
        // on the way.
        scene.boxes.QueueAnswer(MessageAnswer::Yes);
        f.JudgeWithColumns(copy,
                           {.nameColumn = 1,
                            .postalCodeColumn = 2,
                            .address1Column = 3,
                            .address2Column = 4,
                            .address3Column = 5},
                           true);
        // The copy has four columns, so the fifth, asked for the third address part, is passed
        // over. The second name was not asked for and stays 0.
        QCOMPARE(Mapping(f.Mapping()), QStringLiteral("1,0,2,3,4,0,0"));
        QVERIFY(Find<QCheckBox>(f, "headerOptionCheckBox")->isChecked());
        QCOMPARE(Find<QComboBox>(f, "address2ComboBox")->currentText(), QStringLiteral("建物"));
        QCOMPARE(progress.calls, (QStringList{"PrepareRun 2", "ShowModal"}));
        QCOMPARE(progress.request.bookPath, copy);
        QVERIFY(progress.request.bookIdentity.has_value());
        QCOMPARE(Boxes(scene).size(), 1);

        // Without the header option the first line is a record.
        f.JudgeWithColumns(copy, {.postalCodeColumn = 2}, false);
        // The same path was read again from the start: JudgeWithColumns clears the box first,
        // which drops the header tick and the earlier columns.
        QCOMPARE(Mapping(f.Mapping()), QStringLiteral("0,0,2,0,0,0,0"));
        QVERIFY(!Find<QCheckBox>(f, "headerOptionCheckBox")->isChecked());
        QCOMPARE(progress.calls.size(), 2);  // the question was answered No
    }

    void optionsShowsTheDialogPluggedIn() {
        Scene scene;
        int shown = 0;
        scene.window->SetOptionsDialog([&shown] { ++shown; });
        Trigger(*scene.window, "optionsAction");
        QCOMPARE(shown, 1);
    }

    // A name that code page 932 cannot show, typed, browsed or dropped, still
    // reads that very file; "〜" (U+301C) and "～" (U+FF5E) share a code page
    // 932 form but name two files.
    void pathsKeepEveryCharacter() {
        Scene scene;
        MainWindow& f = *scene.window;
        const QString cafe = scene.Write("café.csv", kBook);
        const QString wave = scene.Write("名簿〜.csv", kBook);
        // This twin has one column where the other has four, so opening the wrong file would show
        // in the labels.
        scene.Write("名簿～.csv", u"郵便番号\r\n");
        scene.Open(cafe);
        QCOMPARE(Columns(f, "postalCodeComboBox"), kBookColumns);
        QVERIFY(scene.boxes.Shown().empty());
        scene.Open(wave);
        QCOMPARE(Columns(f, "postalCodeComboBox"), kBookColumns);

        // Emptying the box clears the lists, so the labels seen next can only come from a new
        // read.
        scene.Open(QString());
        scene.dialogAnswer = cafe.toStdU16String();
        QTest::mouseClick(Find<QPushButton>(f, "browseButton"), Qt::LeftButton);
        QCOMPARE(Find<QLineEdit>(f, "bookPathEdit")->text(), cafe);
        QCOMPARE(Columns(f, "postalCodeComboBox"), kBookColumns);

        scene.Open(QString());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(wave)});
        QDragEnterEvent enter(f.rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&f, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(f.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &drop);
        QCOMPARE(Find<QLineEdit>(f, "bookPathEdit")->text(), wave);
        QCOMPARE(Columns(f, "postalCodeComboBox"), kBookColumns);
    }

    void droppingACsvFileNamesIt() {
        Scene scene;
        MainWindow& f = *scene.window;
        // Sends the event straight to the window and reports whether it was accepted. sendEvent
        // returns after the handler has run, so the mime data may live on the stack.
        auto drag = [&](const QString& path, QEvent::Type type) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            const QPoint centre = f.rect().center();
            if (type == QEvent::DragEnter) {
                QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(&f, &enter);
                return enter.isAccepted();
            }
            QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&f, &drop);
            return drop.isAccepted();
        };
        const QString text = scene.Write("notes.txt", u"x");
        // A file of another kind is refused as it enters, before any drop.
        QVERIFY(!drag(text, QEvent::DragEnter));
        const QString book = scene.Write("book.csv", kBook);
        QVERIFY(drag(book, QEvent::DragEnter));
        QVERIFY(drag(book, QEvent::Drop));
        QCOMPARE(Find<QLineEdit>(f, "bookPathEdit")->text(), book);
        QCOMPARE(Columns(f, "postalCodeComboBox"), kBookColumns);
    }
};

int main(int argc, char** argv) {
    // Widgets need the application object first. qExec returns the number of failed tests, which
    // becomes the exit code, so 0 means success.
    platform::ui::QtApplication application(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
