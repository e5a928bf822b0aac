/*
 * Drives a real TMainForm with clicks, keys and Qt events and compares what it then shows. The
 * scenario table pairs a list of steps with the expected enabled controls, ticks, mapping, column
 * labels and message boxes; each row runs in a fresh Scene and is compared as plain strings, so a
 * failure reads like a description of the window. Scene answers the file dialog and the message
 * boxes in place of the user. The remaining tests cover what does not fit the table: layout,
 * menus, focus order, the blinking label, the hand-over to the progress window, unusual file names
 * and dropped files.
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
#include "input/ui/main_form.h"
#include "platform/application.h"
#include "platform/desktop_folder.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/open_file_dialog.h"
#include "platform/path_text.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "run/ui/progress_window.h"
#include "tests/support/layout_faults.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using platform::MessageAnswer;
using velkoria::ColumnComboBox;
using velkoria::TMainForm;

namespace {

// Four columns and two records. The first record serves both as ordinary data and, when the header
// option is ticked, as the column names.
constexpr char16_t kBook[] =
    u"氏名,郵便番号,住所,建物\r\n山田太郎,100-0001,東京都千代田区千代田,1-1\r\n";
// The labels of kBook with the header option off: the column's number, then the first record's
// field in brackets.
const QString kBookColumns =
    QStringLiteral("1列目（氏名） / 2列目（郵便番号） / 3列目（住所） / 4列目（建物）");
// What is enabled right after a file was read and before any choice. The names follow the order of
// Switches, since the strings are compared whole.
const QString kFileControls =
    QStringLiteral("Reset1 CheckBox1 CheckBox2 Label3 ComboBox3 CheckBox4");
const QString kNoColumns = QStringLiteral("0,0,0,0,0,0,0");

// One scenario's world: a folder for its files, the window, and stand-ins
// for the user at the message boxes and at the file dialog.
struct Scene {
    Scene()
        : hooks({.openFileDialog =
                     [this](const platform::OpenFileDialog& dialog) {
                         // Keeps a copy of each dialog, so that a test can count the calls and
                         // look at the title, filter and start folder afterwards.
                         dialogs.push_back(dialog);
                         return dialogAnswer;
                     },
                 .desktopFolder = [this] { return folder / "Desktop"; }}) {
        form = std::make_unique<TMainForm>();
        form->show();
        // Focus changes and key presses need an active window. A failing QVERIFY only returns from
        // this constructor, so scenarios() asks for the failure itself before it goes on.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // Destroys the window while the hooks, the message box recorder and the folder still exist.
    ~Scene() { form.reset(); }

    // Stores the text in the ANSI encoding and returns the path as the path box shows it. Writing
    // to an existing name replaces the content without the window noticing, which several tests
    // use to prove whether a file was read again.
    QString Write(const char* name, std::u16string_view text) {
        velkoria::testing::WriteBytes(folder / name, text::ToAnsi(text));
        return PathOf(name);
    }
    QString PathOf(const char* name) const {
        return QString::fromStdU16String(platform::PathText(folder / name));
    }
    // Setting the text runs Edit1Change at once, so the file has been read or refused when this
    // returns. Opening the path already shown does nothing.
    void Open(const QString& path) { form->Edit1->setText(path); }
    void OpenBook() { Open(Write("book.csv", kBook)); }

    // The order of these members matters: the hooks' lambdas use the folder, the dialogs and the
    // answer, and the window uses the hooks. Members are destroyed in reverse order, so each
    // outlives what depends on it.
    velkoria::testing::TempFolder folder;
    velkoria::testing::MessageBoxRecorder boxes;
    std::vector<platform::OpenFileDialog> dialogs;
    // Left empty, it stands for a user who cancels the dialog.
    std::optional<std::u16string> dialogAnswer;
    platform::ScopedHooks hooks;
    std::unique_ptr<TMainForm> form;
};

// The user picks an item of a list; a disabled list takes no choice.
void Choose(ColumnComboBox* list, int index) {
    // The step then has no effect, and the expected mapping shows that the list was off.
    if (!list->isEnabled()) {
        return;
    }
    list->setCurrentIndex(index);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit list->activated(index);
}

void Click(QAbstractButton* button) {
    // Aims near the left edge, where a check box has its mark. A check box reacts only on its mark
    // and caption, so a click in the middle of a wide one could miss.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The order here is the order of the names in every expected "enabled" string; moving an entry
// breaks those strings. Actions and widgets are mixed, hence the plain QObject pointer.
std::vector<std::pair<QString, QObject*>> Switches(const TMainForm& f) {
    return {{"Continue1", f.Continue1}, {"Reset1", f.Reset1},       {"CheckBox1", f.CheckBox1},
            {"CheckBox2", f.CheckBox2}, {"ComboBox1", f.ComboBox1}, {"CheckBox3", f.CheckBox3},
            {"ComboBox2", f.ComboBox2}, {"Label3", f.Label3},       {"ComboBox3", f.ComboBox3},
            {"CheckBox4", f.CheckBox4}, {"ComboBox4", f.ComboBox4}, {"CheckBox5", f.CheckBox5},
            {"ComboBox5", f.ComboBox5}, {"CheckBox6", f.CheckBox6}, {"ComboBox6", f.ComboBox6},
            {"CheckBox7", f.CheckBox7}, {"ComboBox7", f.ComboBox7}};
}

QString Enabled(const TMainForm& f) {
    QStringList names;
    for (const auto& [name, control] : Switches(f)) {
        // QAction and QWidget share no base class with isEnabled(), but both have the "enabled"
        // property, so it is read by name.
        const QVariant enabled = control->property("enabled");
        if (enabled.toBool()) {
            names.append(name);
        }
    }
    return names.join(u' ');
}

// Reports object names, so the window has to give each box its member's name.
QString Ticked(const TMainForm& f) {
    QStringList names;
    for (const QCheckBox* box : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5,
                                 f.CheckBox6, f.CheckBox7}) {
        if (box->isChecked()) {
            names.append(box->objectName());
        }
    }
    return names.join(u' ');
}

// Gives the seven entries in order, such as "0,0,2,0,0,0,0" when only ComboBox3 holds a choice,
// column 2.
QString Mapping(const velkoria::ColumnMapping& mapping) {
    QStringList entries;
    for (std::size_t i = 0; i < velkoria::ColumnMapping::kEntryCount; ++i) {
        entries.append(QString::number(mapping.Entry(i)));
    }
    return entries.join(u',');
}

// The same order as the mapping's entries; scenarios() relies on that when it counts the entries
// along with the lists.
std::vector<ColumnComboBox*> Lists(const TMainForm& f) {
    return {f.ComboBox1, f.ComboBox2, f.ComboBox3, f.ComboBox4,
            f.ComboBox5, f.ComboBox6, f.ComboBox7};
}

QString Columns(const ColumnComboBox* list) {
    QStringList labels;
    // Starts at 1 to leave out the "not chosen" item, which scenarios() checks on its own. A list
    // without columns gives an empty string.
    for (int i = 1; i < list->count(); ++i) {
        labels.append(list->itemText(i));
    }
    return labels.join(QStringLiteral(" / "));
}

QString IconName(platform::MessageIcon icon) {
    switch (icon) {
        case platform::MessageIcon::Error:
            return QStringLiteral("error");
        case platform::MessageIcon::Question:
            return QStringLiteral("question");
        case platform::MessageIcon::Information:
            // Leaves the switch for the return below, so that the function returns a value on
            // every path.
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
        // A wrong owner adds an extra entry, so the comparison with the expected boxes fails and
        // its output says why.
        if (box.owner != platform::ui::HandleOf(scene.form.get())) {
            boxes.append(QStringLiteral("(not owned by the main window)"));
        }
    }
    return boxes;
}

// The expected boxes are written in the "caption|icon|text" form that Boxes() produces.
const QString kImportError =
    QStringLiteral("エラー|error|CSVファイルのインポートエラーが発生しました！");
const QString kSameColumn =
    QStringLiteral("エラー|error|選択した列は既に設定済みです！処理を中止して元の状態に戻します。");
// Shown when the label matches but the index differs, unlike kSameColumn, where the very same
// column was picked.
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
    TMainForm& f = *s.form;
    s.OpenBook();
    const std::pair<QCheckBox*, ColumnComboBox*> parts[] = {{f.CheckBox4, f.ComboBox4},
                                                            {f.CheckBox5, f.ComboBox5},
                                                            {f.CheckBox6, f.ComboBox6},
                                                            {f.CheckBox7, f.ComboBox7}};
    int column = 0;
    for (auto [box, list] : parts) {
        // The click and the choice must alternate: the tick opens the list, and the choice in it
        // enables the next box.
        Click(box);
        Choose(list, ++column);
    }
    // A failure here returns from this helper only. The calling steps run on, and scenarios()
    // stops after them.
    QCOMPARE(Mapping(f.Mapping), QStringLiteral("0,0,0,1,2,3,4"));
}

// Shows nothing and notes the order of the calls, so a test can tell that the run was prepared
// before the window was shown.
class RecordingProgressWindow : public velkoria::ProgressWindow {
  public:
    void PrepareRun(const velkoria::RunRequest& runRequest) override {
        // The copied request still refers to the main window's record lines, so it is good only as
        // long as that window lives and keeps its file.
        request = runRequest;
        calls.append(QStringLiteral("PrepareRun %1").arg(runRequest.recordLines.size()));
    }
    void ShowModal() override { calls.append(QStringLiteral("ShowModal")); }
    QStringList calls;
    velkoria::RunRequest request;
};

}  // namespace

// Lets a function travel as a column of the test data. It must stand at global scope, because it
// specializes a Qt template.
Q_DECLARE_METATYPE(Steps)

class MainFormTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before every test function and every data row. The terminated flag
    // belongs to the application, not to the window, so the row that exits would otherwise leak
    // into the following ones.
    void init() { platform::Application::ClearTerminated(); }

    // Each row streams its values in the order of these columns: steps, enabled, ticked, mapping,
    // columns, boxes. The last five describe the window after the steps have run.
    void scenarios_data() {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("mapping");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QStringList>("boxes");

        // Before any file is named, every switch is off and each list holds nothing but its "not
        // chosen" item.
        QTest::newRow("as created") << Steps([](Scene&) {}) << ""
                                    << "" << kNoColumns << "" << QStringList{};

        QTest::newRow("typing a path letter by letter") << Steps([](Scene& s) {
            const QString path = s.Write("book.csv", kBook);
            s.form->Edit1->setFocus();
            // Each prefix of the path is a folder or no file at all, so the controls must stay off
            // until the last letter. Then the list holds 5 items: the "not chosen" one and four
            // columns.
            for (QChar letter : path) {
                QTest::keyClicks(s.form->Edit1, QString(letter));
                const bool whole = s.form->Edit1->text() == path;
                QCOMPARE(s.form->CheckBox1->isEnabled(), whole);
                QCOMPARE(s.form->ComboBox3->count(), whole ? 5 : 1);
            }
            // The file is replaced by one with two columns. Removing and retyping the last letter
            // gives the same path again, but as two changes, so the new content must appear.
            s.Write("book.csv", u"郵便番号,住所\r\n100-0001,東京都\r\n");
            QTest::keyClick(s.form->Edit1, Qt::Key_Backspace);
            QCOMPARE(s.form->ComboBox3->count(), 1);
            QTest::keyClicks(s.form->Edit1, QStringLiteral("v"));
        }) << kFileControls << "" << kNoColumns << "1列目（郵便番号） / 2列目（住所）"
                                                        << QStringList{};

        // The name exists and ends in .csv, so only the folder test can turn it away. Reset is on
        // because the box is not empty, and no message appears because nothing was loaded.
        QTest::newRow("a folder named x.csv is not read") << Steps([](Scene& s) {
            std::filesystem::create_directory(s.folder / "x.csv");
            s.Open(s.PathOf("x.csv"));
        }) << "Reset1"
                                                          << "" << kNoColumns << ""
                                                          << QStringList{};

        // Together with the next row this fixes how case counts: .CSV is read, the mixed .Csv is
        // treated like any foreign extension, without a message.
        QTest::newRow("the .Csv extension is not read")
            << Steps([](Scene& s) { s.Open(s.Write("book.Csv", kBook)); }) << "Reset1"
            << "" << kNoColumns << "" << QStringList{};

        QTest::newRow("the .CSV extension is read")
            << Steps([](Scene& s) { s.Open(s.Write("BOOK.CSV", kBook)); }) << kFileControls << ""
            << kNoColumns << kBookColumns << QStringList{};

        QTest::newRow("a failed probe keeps the path and switches the controls off")
            << Steps([](Scene& s) {
                   // A good file and a tick come first, so the row proves that a failed read also
                   // clears what the previous file had left on.
                   s.OpenBook();
                   Click(s.form->CheckBox2);
                   const QString empty = s.Write("empty.csv", u"");
                   s.Open(empty);
                   QCOMPARE(s.form->Edit1->text(), empty);
               })
            << "Reset1"
            << "" << kNoColumns << "" << QStringList{kImportError};

        // Breaks of every kind without any text give no record, which counts as a failed load just
        // as an empty file does.
        QTest::newRow("a file of line breaks only is an import error")
            << Steps([](Scene& s) { s.Open(s.Write("breaks.csv", u"\r\n\n\r")); }) << "Reset1"
            << "" << kNoColumns << "" << QStringList{kImportError};

        QTest::newRow("labels at 12 and 16 characters; the header option drops the choices")
            << Steps([](Scene& s) {
                   // Fields of 12, 13, 0 and 16 full-width characters and one of 17 letters. With
                   // numbered labels 12 characters still fit, while longer fields are cut to 6
                   // full-width characters or 12 letters. With the header option on, 16 characters
                   // fit and the 17 letters are cut to 16. The empty field gets a text of its own.
                   s.Open(s.Write("labels.csv",
                                  u"一二三四五六七八九十壱弐,一二三四五六七八九十壱弐参,,"
                                  u"一二三四五六七八九十壱弐参四五六,abcdefghijklmnopq\r\n"));
                   QCOMPARE(Columns(s.form->ComboBox1),
                            QStringLiteral(
                                "1列目（一二三四五六七八九十壱弐） / 2列目（一二三四五六...） / "
                                "3列目（※空白） / 4列目（一二三四五六...） / "
                                "5列目（abcdefghijkl...）"));
                   // A choice is made first, so that the click on the header box has something to
                   // drop: Continue goes off and the mapping returns to zeros, while the lists
                   // fill again from the same records.
                   Choose(s.form->ComboBox3, 2);
                   QVERIFY(s.form->Continue1->isEnabled());
                   Click(s.form->CheckBox1);
               })
            << kFileControls << "CheckBox1" << kNoColumns
            << "一二三四五六七八九十壱弐 / 一二三四五六七八九十壱弐参 / ※空白 / "
               "一二三四五六七八九十壱弐参四五六 / abcdefghijklmnop..."
            << QStringList{};

        QTest::newRow("first kind of duplicate: a column chosen twice")
            << Steps([](Scene& s) {
                   s.OpenBook();
                   Choose(s.form->ComboBox3, 2);
                   Click(s.form->CheckBox4);
                   // Column 2 belongs to ComboBox3, so this pick falls back to 0, the state before
                   // it. After column 3 was accepted, the same pick falls back to 3, which is why
                   // entry 3 ends as 3 and CheckBox5 stays enabled.
                   Choose(s.form->ComboBox4, 2);
                   QCOMPARE(s.form->ComboBox4->currentIndex(), 0);
                   Choose(s.form->ComboBox4, 3);
                   Choose(s.form->ComboBox4, 2);
               })
            << "Continue1 " + kFileControls + " ComboBox4 CheckBox5"
            << "CheckBox4"
            << "0,0,2,3,0,0,0" << kBookColumns << QStringList{kSameColumn, kSameColumn};

        QTest::newRow("second kind of duplicate: two columns under one label")
            << Steps([](Scene& s) {
                   TMainForm& f = *s.form;
                   // With names as labels, columns 1 and 3 read the same, as do the two empty
                   // ones, and columns 6 and 7 differ only in a 17th letter that the label cuts
                   // off. Each pair is refused once, which makes three boxes.
                   s.Open(s.Write("header.csv",
                                  u"住所,郵便番号,住所,,,abcdefghijklmnopX,"
                                  u"abcdefghijklmnopY\r\n"));
                   Click(f.CheckBox1);
                   Click(f.CheckBox4);
                   Choose(f.ComboBox4, 1);
                   Click(f.CheckBox5);
                   Choose(f.ComboBox5, 3);  // 住所 again
                   Click(f.CheckBox2);
                   Choose(f.ComboBox1, 4);
                   Click(f.CheckBox3);
                   Choose(f.ComboBox2, 5);  // ※空白 again
                   // Column 6 is accepted here, because nothing with its label is chosen yet; that
                   // also enables CheckBox6 for the next step.
                   Choose(f.ComboBox5, 6);
                   Click(f.CheckBox6);
                   Choose(f.ComboBox6, 7);  // the same 16 bytes again
                   Choose(f.ComboBox6, 0);  // ［未選択］ is never a duplicate
               })
            << "Reset1 CheckBox1 CheckBox2 ComboBox1 CheckBox3 ComboBox2 Label3 ComboBox3 "
               "CheckBox4 ComboBox4 CheckBox5 ComboBox5 CheckBox6 ComboBox6"
            << "CheckBox1 CheckBox2 CheckBox3 CheckBox4 CheckBox5 CheckBox6"
            << "4,0,0,1,6,0,0"
            << "住所 / 郵便番号 / 住所 / ※空白 / ※空白 / abcdefghijklmnop... / "
               "abcdefghijklmnop..."
            << QStringList{kSameLabel, kSameLabel, kSameLabel};

        QTest::newRow("the second name waits for the name and keeps its tick")
            << Steps([](Scene& s) {
                   TMainForm& f = *s.form;
                   s.OpenBook();
                   Click(f.CheckBox2);
                   Choose(f.ComboBox1, 1);
                   Click(f.CheckBox3);
                   Choose(f.ComboBox2, 4);
                   // Taking the name back disables the second name and clears its entry but keeps
                   // its tick. Choosing the name again reopens ComboBox2 at once, now at 0 and not
                   // at its former 4.
                   Choose(f.ComboBox1, 0);
                   QVERIFY(!f.CheckBox3->isEnabled());
                   QVERIFY(f.CheckBox3->isChecked());
                   QVERIFY(!f.ComboBox2->isEnabled());
                   QCOMPARE(Mapping(f.Mapping), kNoColumns);
                   Choose(f.ComboBox1, 1);
               })
            << "Reset1 CheckBox1 CheckBox2 ComboBox1 CheckBox3 ComboBox2 Label3 ComboBox3 "
               "CheckBox4"
            << "CheckBox2 CheckBox3"
            << "1,0,0,0,0,0,0" << kBookColumns << QStringList{};

        // Unticking the first part goes through CheckBox2Click, which also removes the later
        // ticks. The next row clears a list instead, and there the ticks stay.
        QTest::newRow("unticking the address clears all four parts") << Steps([](Scene& s) {
            ChooseAllAddressParts(s);
            Click(s.form->CheckBox4);
        }) << kFileControls << "" << kNoColumns << kBookColumns << QStringList{};

        QTest::newRow("clearing a middle address part holds the later ones back")
            << Steps([](Scene& s) {
                   ChooseAllAddressParts(s);
                   // From 1,2,3,4 in the address entries only the 1 remains. ComboBox5 itself
                   // stays open for a new choice, while parts six and seven are disabled with
                   // their ticks kept.
                   Choose(s.form->ComboBox5, 0);
               })
            << kFileControls + " ComboBox4 CheckBox5 ComboBox5"
            << "CheckBox4 CheckBox5 CheckBox6 CheckBox7"
            << "0,0,0,1,0,0,0" << kBookColumns << QStringList{};

        // Continue follows ComboBox3 both ways, and no other column is needed for it.
        QTest::newRow("the postal code alone decides Continue") << Steps([](Scene& s) {
            s.OpenBook();
            Choose(s.form->ComboBox3, 2);
            Choose(s.form->ComboBox3, 0);
            QVERIFY(!s.form->Continue1->isEnabled());
            Choose(s.form->ComboBox3, 2);
        }) << "Continue1 " + kFileControls << ""
                                                                << "0,0,2,0,0,0,0" << kBookColumns
                                                                << QStringList{};

        QTest::newRow("Reset with the focus on the header box") << Steps([](Scene& s) {
            s.OpenBook();
            Click(s.form->CheckBox1);
            // Makes sure the focus really sits on the control that Reset is about to disable;
            // otherwise the focus check after the trigger would prove little.
            QCOMPARE(QApplication::focusWidget(), s.form->CheckBox1);
            Choose(s.form->ComboBox3, 1);
            s.form->Reset1->trigger();
            QCOMPARE(QApplication::focusWidget(), s.form->Edit1);
            QCOMPARE(s.form->Edit1->text(), QString());
        }) << ""
                                                                << "" << kNoColumns << ""
                                                                << QStringList{};

        QTest::newRow("Reset of an empty box leaves the next change to the user")
            << Steps([](Scene& s) {
                   // Calls the handler directly, because the action is disabled while the box is
                   // empty and triggering it would do nothing. Clearing an empty box reports no
                   // change, so a flag left set would make the window ignore the file opened next.
                   s.form->Reset1Execute();
                   s.OpenBook();
               })
            << kFileControls << "" << kNoColumns << kBookColumns << QStringList{};

        QTest::newRow("New with an empty path browses at once") << Steps([](Scene& s) {
            // No question is expected, as the path is empty. The answer is ready beforehand
            // because the dialog opens within the trigger.
            s.dialogAnswer = s.Write("book.csv", kBook).toStdU16String();
            s.form->New1->trigger();
            QCOMPARE(s.dialogs.size(), 1u);
        }) << kFileControls << "" << kNoColumns << kBookColumns << QStringList{};

        QTest::newRow("New with a path asks first; No keeps everything")
            << Steps([](Scene& s) {
                   s.OpenBook();
                   Choose(s.form->ComboBox3, 2);
                   // No answer is queued, and the recorder then acts as a user who says No: the
                   // dialog stays shut and the choice is kept.
                   s.form->New1->trigger();
                   QCOMPARE(s.dialogs.size(), 0u);
               })
            << "Continue1 " + kFileControls << ""
            << "0,0,2,0,0,0,0" << kBookColumns << QStringList{kDiscard};

        QTest::newRow("New with a path asks first; Yes resets and browses")
            << Steps([](Scene& s) {
                   s.OpenBook();
                   Choose(s.form->ComboBox3, 2);
                   // The dialog has no answer set, so it counts as cancelled. The window must then
                   // stay reset and not return to the old path.
                   s.boxes.QueueAnswer(MessageAnswer::Yes);
                   s.form->New1->trigger();
                   QCOMPARE(s.dialogs.size(), 1u);
                   QCOMPARE(s.form->Edit1->text(), QString());
               })
            << ""
            << "" << kNoColumns << "" << QStringList{kDiscard};

        QTest::newRow("Exit ends without a question") << Steps([](Scene& s) {
            s.form->Exit1->trigger();
            QVERIFY(platform::Application::Terminated());
        }) << ""
                                                      << "" << kNoColumns << "" << QStringList{};

        QTest::newRow("closing asks; No keeps the window") << Steps([](Scene& s) {
            // close() returns false when the close event was ignored, so the refusal is seen from
            // the caller's side too.
            QVERIFY(!s.form->close());
            QVERIFY(s.form->isVisible());
            QVERIFY(!platform::Application::Terminated());
        }) << ""
                                                           << "" << kNoColumns << ""
                                                           << QStringList{kEnd};

        QTest::newRow("closing asks; Yes ends") << Steps([](Scene& s) {
            s.boxes.QueueAnswer(MessageAnswer::Yes);
            QVERIFY(s.form->close());
            QVERIFY(platform::Application::Terminated());
        }) << ""
                                                << "" << kNoColumns << "" << QStringList{kEnd};
    }

    void scenarios() {
        QFETCH(Steps, steps);
        Scene scene;
        // The checks inside the Scene constructor and inside the steps return only from there.
        // Without these two tests the function would go on and report follow-up failures that hide
        // the first one.
        if (QTest::currentTestFailed()) {
            return;
        }
        steps(scene);
        if (QTest::currentTestFailed()) {
            return;
        }
        const TMainForm& f = *scene.form;
        QTEST(Enabled(f), "enabled");
        QTEST(Ticked(f), "ticked");
        QTEST(Mapping(f.Mapping), "mapping");
        QTEST(Boxes(scene), "boxes");
        // Every list offers the same columns, shows the choice its entry
        // holds, and looks grey exactly when it is switched off.
        const velkoria::ColumnMapping& mapping = f.Mapping;
        std::size_t entry = 0;
        for (const ColumnComboBox* list : Lists(f)) {
            QTEST(Columns(list), "columns");
            QCOMPARE(list->itemText(0), QStringLiteral("［未選択］"));
            // The list's index and the mapping's entry are kept separately by the window, so this
            // catches a path that updates one and forgets the other.
            QCOMPARE(list->currentIndex(), mapping.Entry(entry++));
            QCOMPARE(list->FontColour() == QColor(160, 160, 164), !list->isEnabled());
        }
    }

    void windowKeepsItsFixedLayout() {
        // The screen size is fixed before the Scene creates the window, because the expected
        // centre position is computed from 1280 by 1024. Being an optional, the hook can be
        // removed as soon as the window stands.
        std::optional<platform::ScopedHooks> screen(std::in_place,
                                                    platform::Hooks{.screenSize = [] {
                                                        return platform::ScreenSize{1280, 1024};
                                                    }});
        Scene scene;
        screen.reset();
        const TMainForm& f = *scene.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Velkoria"));
        QCOMPARE(f.centralWidget()->size(), QSize(324, 338));
        // Equal smallest and largest sizes mean that the user cannot resize the window.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.pos(), QPoint((1280 - f.width()) / 2, (1024 - f.height()) / 2));
        // The requested font, drawn with a Japanese one where it is missing.
        QCOMPARE(f.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        // font() gives the font that was asked for, QFontInfo the one really used. The test
        // therefore needs the IPAPGothic font on the machine that runs it.
        QCOMPARE(QFontInfo(f.Label1->font()).pixelSize(), 12);
        QCOMPARE(QFontInfo(f.Label1->font()).family(), QStringLiteral("IPAPGothic"));
        // Every caption fits its place in the window's own type, and no
        // control covers another.
        QCOMPARE(
            velkoria::testing::LayoutFaults({f.centralWidget(), f.GroupBox1}, f.font()).join(u"; "),
            QString());
        QVERIFY(f.Button1->fontMetrics().horizontalAdvance(f.Button1->text()) < f.Button1->width());
        // With the variable set, the window is also saved as a picture under that file name;
        // without it this step is skipped.
        if (const QString snapshot = qEnvironmentVariable("VELKORIA_SNAPSHOT");
            !snapshot.isEmpty()) {
            QVERIFY(scene.form->grab().save(snapshot));
        }
    }

    void toolBarAndMenuShareTheActions() {
        Scene scene;
        TMainForm& f = *scene.form;
        // Finds Continue by its place: the first item of the second menu. The text check below
        // notices if the menus are rearranged.
        QAction* continueItem = f.menuBar()->actions()[1]->menu()->actions()[0];
        QCOMPARE(continueItem->text(), QStringLiteral("続行(&C)..."));
        QVERIFY(!continueItem->isEnabled());
        QVERIFY(!f.ToolButton1->isEnabled());
        scene.OpenBook();
        // One change in the window must reach the menu item and the tool button alike, since both
        // stand for the same action.
        Choose(f.ComboBox3, 2);
        QVERIFY(continueItem->isEnabled());
        QVERIFY(f.ToolButton1->isEnabled());
        // The button keeps its own hint however often the action changes.
        QCOMPARE(f.ToolButton1->toolTip(), QStringLiteral("続行：作業を進めます。"));
        QCOMPARE(f.ToolButton2->toolTip(),
                 QStringLiteral("リセット：アプリケーションを初期化します。"));
        // Both ways ask the question, and with no answer queued both count as No. Two recorded
        // boxes therefore prove that each of them reaches Continue without starting a run.
        continueItem->trigger();
        QTest::mouseClick(f.ToolButton1, Qt::LeftButton);
        QCOMPARE(Boxes(scene).size(), 2);
        // Each picture has a brighter face for the button under the mouse.
        for (const QToolButton* button : {f.ToolButton1, f.ToolButton2}) {
            const QImage normal = button->icon().pixmap(16, QIcon::Normal).toImage();
            const QImage hot = button->icon().pixmap(16, QIcon::Active).toImage();
            QVERIFY(normal != hot);
            QVERIFY(normal != QImage(normal.size(), normal.format()));
        }
    }

    void keyboardReachesEveryControl() {
        Scene scene;
        TMainForm& f = *scene.form;
        QStringList chain;
        QWidget* start = f.Edit1;
        // The focus chain is a ring through all widgets, so the walk ends when it meets its start
        // again. It looks at the focus policy and not at the enabled state, so the whole order can
        // be checked without opening a file.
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
                 QStringLiteral("Edit1 Button1 CheckBox1 CheckBox2 ComboBox1 CheckBox3 ComboBox2 "
                                "ComboBox3 CheckBox4 ComboBox4 CheckBox5 ComboBox5 CheckBox6 "
                                "ComboBox6 CheckBox7 ComboBox7"));
        // Alt+F opens the File menu; its N starts New, which browses at once.
        QTest::keyClick(&f, Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("ファイル(&F)"));
        QTest::keyClick(menu, Qt::Key_N);
        QCOMPARE(scene.dialogs.size(), 1u);
    }

    void leavingThePathBoxOrTheBrowseButtonDecidesReset() {
        Scene scene;
        TMainForm& f = *scene.form;
        f.Edit1->setFocus();
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Button1);
        QVERIFY(f.Reset1->isEnabled());  // the empty box was left
        // Without a file the controls after the browse button are disabled, so Tab comes round to
        // the path box again.
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        QVERIFY(!f.Reset1->isEnabled());  // the button was left, the box still empty
        // Now the box holds text, so leaving the browse button must not switch Reset off.
        QTest::keyClicks(f.Edit1, QStringLiteral("x"));
        QTest::keyClick(&f, Qt::Key_Tab);
        QTest::keyClick(&f, Qt::Key_Tab);
        QVERIFY(f.Reset1->isEnabled());
    }

    void browsingStartsOnTheDesktopAndReadsAChangedPathOnly() {
        Scene scene;
        TMainForm& f = *scene.form;
        const QString path = scene.Write("book.csv", kBook);
        scene.dialogAnswer = path.toStdU16String();
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), path);
        QCOMPARE(Columns(f.ComboBox3), kBookColumns);
        QCOMPARE(scene.dialogs.size(), 1u);
        // This reference is good only until the next dialog opens, because each one is appended to
        // the vector and may move its elements.
        const platform::OpenFileDialog& dialog = scene.dialogs[0];
        QCOMPARE(dialog.owner, platform::ui::HandleOf(&f));
        QCOMPARE(QString::fromStdU16String(dialog.title), QStringLiteral("CSVファイルの参照"));
        QCOMPARE(QString::fromStdU16String(dialog.filter),
                 QStringLiteral("CSVファイル(*.csv)|*.csv"));
        QCOMPARE(dialog.initialFolder, platform::PathText(scene.folder / "Desktop"));
        QCOMPARE(QString::fromStdU16String(dialog.okButtonText), QStringLiteral("選択(&S)"));

        // The same path again changes no text, so the file is not read again.
        scene.Write("book.csv", u"郵便番号\r\n");
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QCOMPARE(Columns(f.ComboBox3), kBookColumns);
        // The third dialog is cancelled: it is counted, but the path stays.
        scene.dialogAnswer.reset();
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), path);
        QCOMPARE(scene.dialogs.size(), 3u);
    }

    void label1BlinksThreeTimesThenStays() {
        Scene scene;
        TMainForm& f = *scene.form;
        QVERIFY(f.Timer1->isActive());
        QCOMPARE(f.Timer1->interval(), 500);
        QStringList seen;
        for (int tick = 0; tick < 8; ++tick) {
            // Calls the handler itself instead of waiting for the timer's 500 ms. Eight calls
            // cover the whole course: one that only counts, six that toggle, and one that stops
            // the timer.
            f.Timer1Timer();
            seen.append(f.Label1->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
        }
        QCOMPARE(seen.join(u' '),
                 QStringLiteral("shown hidden shown hidden shown hidden shown shown"));
        QVERIFY(!f.Timer1->isActive());
    }

    void continueAsksThenHandsTheRunToTheProgressWindow() {
        Scene scene;
        TMainForm& f = *scene.form;
        RecordingProgressWindow progress;
        f.SetProgressWindow(&progress);
        // Three lines including the one with the names. All three are handed over, so the expected
        // call reads "PrepareRun 3", and the header option travels beside them.
        scene.Open(scene.Write("book.csv", u"氏名,郵便番号\r\n山田,100-0001\r\n川田,060-0000\r\n"));
        Click(f.CheckBox1);
        Choose(f.ComboBox3, 2);
        // The first trigger is answered with No and must hand nothing over; only the second has a
        // Yes queued.
        f.Continue1->trigger();
        QCOMPARE(progress.calls, QStringList{});
        scene.boxes.QueueAnswer(MessageAnswer::Yes);
        f.Continue1->trigger();
        QCOMPARE(progress.calls, (QStringList{"PrepareRun 3", "ShowModal"}));
        const QString question = QStringLiteral(
            "確認|question|"
            "これより、CSVファイルに対してのプログラムによるチェック処理を開始します！\n"
            "なお、処理件数によっては時間がかかる場合がありますので、ご了承ください。\n\n"
            "処理を続行しますか？");
        QCOMPARE(Boxes(scene), (QStringList{question, question}));
        // What the run takes from the window: its own lines, not a copy.
        QCOMPARE(progress.request.recordLines.data(), f.Book.RecordLines.data());
        QCOMPARE(progress.request.recordLines.size(), 3u);
        QCOMPARE(Mapping(progress.request.mapping), QStringLiteral("0,0,2,0,0,0,0"));
        QVERIFY(progress.request.headerOption);
    }

    void optionsShowsTheDialogPluggedIn() {
        Scene scene;
        // The counter lies outside the window and shows that the action calls the plugged-in
        // function exactly once.
        int shown = 0;
        scene.form->SetOptionsDialog([&shown] { ++shown; });
        scene.form->Option1->trigger();
        QCOMPARE(shown, 1);
    }

    // A name that code page 932 cannot show, typed, browsed or dropped, still
    // reads that very file; "〜" (U+301C) and "～" (U+FF5E) share a code page
    // 932 form but name two files.
    void pathsKeepEveryCharacter() {
        Scene scene;
        TMainForm& f = *scene.form;
        const QString cafe = scene.Write("café.csv", kBook);
        const QString wave = scene.Write("名簿〜.csv", kBook);
        // A decoy with a single column: if the two names were mixed up, the lists would show that
        // column instead of the four of kBook.
        scene.Write("名簿～.csv", u"郵便番号\r\n");
        scene.Open(cafe);
        QCOMPARE(Columns(f.ComboBox3), kBookColumns);
        QVERIFY(scene.boxes.Shown().empty());
        scene.Open(wave);
        QCOMPARE(Columns(f.ComboBox3), kBookColumns);

        // Emptying the box also empties the lists, so the columns compared next can only come from
        // a new read.
        scene.Open(QString());
        scene.dialogAnswer = cafe.toStdU16String();
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), cafe);
        QCOMPARE(Columns(f.ComboBox3), kBookColumns);

        scene.Open(QString());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(wave)});
        // The drag is built by hand and sent straight to the window, which must accept the enter
        // event before a drop would follow on a real desktop.
        QDragEnterEvent enter(f.rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&f, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(f.rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &drop);
        QCOMPARE(f.Edit1->text(), wave);
        QCOMPARE(Columns(f.ComboBox3), kBookColumns);
    }

    void droppingACsvFileNamesIt() {
        Scene scene;
        TMainForm& f = *scene.form;
        // Sends one drag event for a single file and tells whether the window accepted it. The
        // data lives on the stack, which is enough because sendEvent returns only after the window
        // has handled the event.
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
        // A file that is not CSV is turned away on entering, so the drop is not tried for it.
        QVERIFY(!drag(text, QEvent::DragEnter));
        const QString book = scene.Write("book.csv", kBook);
        QVERIFY(drag(book, QEvent::DragEnter));
        QVERIFY(drag(book, QEvent::Drop));
        // A dropped file takes the same way as a typed path: it appears in the box and its columns
        // are listed.
        QCOMPARE(f.Edit1->text(), book);
        QCOMPARE(Columns(f.ComboBox3), kBookColumns);
    }
};

int main(int argc, char** argv) {
    // The application object must exist before the first widget is made. qExec returns the number
    // of failures, so the exit code is zero only when every test passed.
    platform::ui::QtApplication application(argc, argv);
    MainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_form_test.moc"
