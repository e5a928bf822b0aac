/*
 * Exercises the platform's dialogs, message loop, fonts and caption fitting with real Qt widgets,
 * on one QtApplication that main makes and the tests share. A modal call blocks until its box
 * closes, so a test first queues an action with WhenModal and then makes the call. The action runs
 * inside the box's own loop, where it checks or records what is shown and closes the box. Recorded
 * values are compared once the call has returned.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/open_file_dialog.h"
#include "platform/path_text.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/open_file_dialog_qt.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/line_breaking.h"

namespace {

platform::ui::QtApplication* theApplication = nullptr;

// Runs `act` on the modal window once it is up, from inside its own loop.
template <typename Window, typename Act>
void WhenModal(Act act) {
    // The timer can only fire once an event loop runs, which here is the loop of the modal window,
    // so this has to be called before the window is opened. The action has to close the window, or
    // the call that opened it does not return.
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        QVERIFY(window != nullptr);
        act(window);
    });
}

QString ButtonTexts(const QMessageBox* box) {
    QStringList texts;
    for (const QAbstractButton* button : box->buttons()) {
        texts.append(button->text());
    }
    // Sorted, so that the result does not depend on the order in which the box lists its buttons;
    // "いいえ(&N)" comes before "はい(&Y)" by character code.
    texts.sort();
    return texts.join(u' ');
}

}  // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test. Without it, the flag left by a test that terminates the
    // application would make Run return at once in a later one.
    void init() { platform::Application::ClearTerminated(); }

    void questionShowsYesAndNoOverItsOwner() {
        QWidget owner;
        owner.show();
        QString seen;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            seen = QStringList{box->windowTitle(), box->text(), ButtonTexts(box),
                               QString::number(box->icon())}
                       .join(u'|');
            QCOMPARE(box->parentWidget(), &owner);
            QVERIFY(!(box->windowFlags() & Qt::WindowStaysOnTopHint));
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QStringLiteral("いいえ(&N)")) {
                    button->click();
                }
            }
        });
        const bool yes = platform::Confirm(platform::ui::HandleOf(&owner), u"続けますか？\n二行目");
        QVERIFY(!yes);
        QCOMPARE(seen, QStringLiteral("確認|続けますか？\n二行目|いいえ(&N) はい(&Y)|%1")
                           .arg(int(QMessageBox::Question)));

        // This time the default button answers, and for a question that is Yes.
        WhenModal<QMessageBox>([](QMessageBox* box) { box->defaultButton()->click(); });
        QVERIFY(platform::Confirm(platform::ui::HandleOf(&owner), u"続けますか？"));
    }

    void errorWithoutOwnerCanStayOnTop() {
        QString seen;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            seen = QStringList{box->windowTitle(), box->text(), ButtonTexts(box),
                               QString::number(box->icon())}
                       .join(u'|');
            QCOMPARE(box->parentWidget(), nullptr);
            QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
            // Shown as text, not read as markup.
            QCOMPARE(box->textFormat(), Qt::PlainText);
            box->defaultButton()->click();
        });
        const platform::MessageAnswer answer = platform::ShowMessageBox(
            {nullptr, u"<b>x</b> が見つかりません", u"エラー", platform::MessageIcon::Error,
             platform::MessageButtons::Ok, true});
        QCOMPARE(answer, platform::MessageAnswer::Ok);
        QCOMPARE(seen, QStringLiteral("エラー|<b>x</b> が見つかりません|OK|%1")
                           .arg(int(QMessageBox::Critical)));
    }

    void aBoxShowsEachLineWholeAndBreaksOnlyWhatTheScreenCannotHold() {
        const QString text = QStringLiteral(
            "「診断結果」の「住所アンマッチ！」に関して\n\n"
            "チェックプログラムにより、郵便番号データおよび住所データのどちらか一方、または両方に"
            "誤りがあると思われる場合に表示されるメッセージです。\n"
            "よって、このメッセージが表示された場合には、郵便番号データおよび住所データを確認して"
            "いただく必要があります。");
        // A line may take three quarters of the screen: 960 pixels of 1280, which holds each line
        // of this text, and 480 of 640, which does not.
        for (const int screenWidth : {1280, 640}) {
            const platform::ScopedHooks screen({.screenSize = [screenWidth] {
                return platform::ScreenSize{screenWidth, 480};
            }});
            QStringList lines;
            int widest = 0;
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(!label->wordWrap());
                lines = box->text().split(u'\n');
                for (const QString& line : lines) {
                    widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
                }
                QVERIFY(label->width() >= widest);
                QVERIFY(box->width() < screenWidth);
                // With the variable set, each pass saves a picture of its box. The value is a
                // prefix: "box" gives "box1280.png" and "box640.png".
                if (const QString snapshot = qEnvironmentVariable("VELKORIA_SNAPSHOT");
                    !snapshot.isEmpty()) {
                    box->grab().save(snapshot + QString::number(screenWidth) +
                                     QStringLiteral(".png"));
                }
                box->defaultButton()->click();
            });
            platform::ShowInformation(nullptr, text.toStdU16String());
            // Compared without line breaks, so that breaking a line may neither lose nor add a
            // character.
            QCOMPARE(lines.join(QString()), QString(text).remove(u'\n'));
            if (screenWidth == 1280) {
                QCOMPARE(lines, text.split(u'\n'));
                continue;
            }
            // The text has four lines of its own, one of them empty, so more than five means that
            // at least two breaks were added.
            QVERIFY(lines.size() > 5);
            QVERIFY(widest <= screenWidth * 3 / 4);
            for (const QString& line : lines) {
                QVERIFY2(line.isEmpty() || text::MayBeginLine(line.front().unicode()),
                         qPrintable(line));
            }
        }
    }

    void fileDialogOpensWhereToldAndReturnsTheChoice() {
        velkoria::test_support::TempFolder folder;
        velkoria::test_support::WriteBytes(folder / "book.csv", "a,b\r\n");
        const QString folderPath = QString::fromStdU16String(platform::PathText(folder.Path()));
        QString acceptText;
        QStringList filters;
        QString directory;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            acceptText = dialog->labelText(QFileDialog::Accept);
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("CSVファイルの参照"));
            // Qt's own labels, in Japanese like the rest.
            QCOMPARE(QStringList({dialog->labelText(QFileDialog::LookIn),
                                  dialog->labelText(QFileDialog::FileName),
                                  dialog->labelText(QFileDialog::FileType),
                                  dialog->labelText(QFileDialog::Reject)})
                         .join(u' '),
                     QStringLiteral("アドレス: ファイル名(&N): ファイルの種類: キャンセル"));
            // The file has to exist by now, since the dialog's ExistingFile mode does not accept a
            // name that is not there.
            dialog->selectFile(folderPath + QStringLiteral("/book.csv"));
            // QFileDialog makes accept() protected while QDialog has it public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<std::u16string> chosen =
            platform::RunOpenFileDialog({nullptr, u"CSVファイルの参照", u"CSVファイル(*.csv)|*.csv",
                                         folderPath.toStdU16String(), u"", u"選択(&S)"});
        QCOMPARE(acceptText, QStringLiteral("選択(&S)"));
        QCOMPARE(filters, QStringList{QStringLiteral("CSVファイル(*.csv)")});
        QCOMPARE(directory, folderPath);
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdU16String(*chosen), folderPath + QStringLiteral("/book.csv"));

        // A cancelled dialog gives no value. The empty filter and button text also take the paths
        // that set no filters and keep Qt's own caption.
        WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QVERIFY(!platform::RunOpenFileDialog(
                     {nullptr, u"t", u"", folderPath.toStdU16String(), u"", u""})
                     .has_value());
    }

    // A file's size, type and date are never cut off at the column's edge.
    void fileDialogShowsTheDetailsWhole() {
        velkoria::test_support::TempFolder folder;
        velkoria::test_support::WriteBytes(folder / "住所録.csv", std::string(2000, 'a'));
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            auto* details = dialog->findChild<QTreeView*>();
            QVERIFY(details != nullptr);
            // Qt's file model reads the folder in the background, so the row is waited for rather
            // than expected at once.
            QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 1);
            // The room a view item's text needs, as the style lays it out.
            const int margins =
                2 *
                (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
            const auto fits = [&](int column) {
                const QString text =
                    details->model()->index(0, column, details->rootIndex()).data().toString();
                return details->columnWidth(column) >=
                       details->fontMetrics().horizontalAdvance(text) + margins;
            };
            // Columns 1 to 3 are the size, type and date. The name in column 0 is left out because
            // it only gets the room that remains.
            QTRY_VERIFY(fits(1) && fits(2) && fits(3));
            dialog->reject();
        });
        platform::RunOpenFileDialog({nullptr, u"t", u"CSVファイル(*.csv)|*.csv",
                                     platform::PathText(folder.Path()), u"", u""});
    }

    void nameFiltersTakeTheirPatternsFromThePairs() {
        QCOMPARE(platform::ui::QtNameFilters(u"CSVファイル(*.csv)|*.csv|すべて|*.txt;*.dat"),
                 (QStringList{QStringLiteral("CSVファイル(*.csv)"),
                              QStringLiteral("すべて (*.txt *.dat)")}));
        QCOMPARE(platform::ui::QtNameFilters(u""), QStringList{});
    }

    void terminateEndsTheMessageLoopWithoutClosingWindows() {
        QWidget window;
        int closeEvents = 0;
        class Counting : public QObject {
          public:
            explicit Counting(int& count) : count_(count) {}
            bool eventFilter(QObject*, QEvent* event) override {
                count_ += event->type() == QEvent::Close;
                // Only counts; the event goes on to the window.
                return false;
            }

          private:
            int& count_;
        } counting(closeEvents);
        window.installEventFilter(&counting);
        // Queued before Run, so that it fires inside the loop that Run starts. Run returns only
        // because the terminate hook makes that loop exit.
        QTimer::singleShot(0, [] { platform::Application::Terminate(); });
        theApplication->Run(window);
        QVERIFY(window.isVisible());
        QCOMPARE(closeEvents, 0);
        QVERIFY(platform::Application::Terminated());
    }

    void runAfterTerminateReturnsAtOnce() {
        QWidget window;
        // Run looks at the flag before it shows the window, so no loop starts that nothing here
        // would end.
        platform::Application::Terminate();
        theApplication->Run(window);
        QVERIFY(!window.isVisible());
    }

    void processMessagesHandlesWaitingEvents() {
        bool ran = false;
        // Queued rather than called directly, so `ran` turns true only if events are handled
        // during ProcessMessages.
        QMetaObject::invokeMethod(
            qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
        platform::Application::ProcessMessages();
        QVERIFY(ran);
    }

    // The wait for messages sleeps while nothing comes, and an event that
    // comes is handled within it.
    void waitForMessagesSleepsUntilSomethingComes() {
        QElapsedTimer clock;
        clock.start();
        platform::Application::WaitForMessages(60);
        // Less than the 60 asked for, because Qt's default timers are coarse and may fire about 5
        // percent early, here at 57 milliseconds.
        QVERIFY2(clock.elapsed() >= 50, "returned without waiting");

        bool ran = false;
        QTimer::singleShot(20, [&ran] { ran = true; });
        // A wait ends with whatever event comes first, which need not be this timer, so it is
        // repeated; 100 waits of 60 milliseconds bound the loop to about six seconds.
        for (int i = 0; i < 100 && !ran; ++i) {
            platform::Application::WaitForMessages(60);
        }
        QVERIFY(ran);
    }

    void windowsFontsAreReplacedByAJapaneseOne() {
        // IPA P Gothic, by its name in the locale ("IPA Pゴシック" in a Japanese one).
        const QStringList ipaPGothic = {QStringLiteral("IPAPGothic"),
                                        QStringLiteral("IPA Pゴシック")};
        for (const QString& family :
             {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Tahoma")}) {
            QFont font(family);
            font.setPixelSize(12);
            // QFontInfo tells the font that is really drawn, whereas QFont would only repeat the
            // family asked for.
            QVERIFY2(ipaPGothic.contains(QFontInfo(font).family()),
                     qPrintable(family + " is drawn in " + QFontInfo(font).family()));
            QCOMPARE(QFontInfo(font).pixelSize(), 12);
        }
    }

    void aCaptionGrowsUpToTheNextControlInItsOwnType() {
        // The window is never shown. Its children still count as not hidden, since isHidden()
        // tells only of a widget hidden itself, so FitCaption takes them into account.
        QWidget window;
        window.resize(300, 120);
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        font.setPixelSize(12);
        window.setFont(font);
        auto* wide = new QCheckBox(QStringLiteral("郵便番号（必須）："), &window);
        wide->setGeometry(8, 10, 40, 10);
        auto* beside = new QWidget(&window);
        beside->setGeometry(200, 8, 50, 20);
        auto* cramped = new QLabel(QStringLiteral("郵便番号（必須）："), &window);
        // Boxed in on both sides: the control at x 60 leaves 57 as the last column (60 - 2 - 1),
        // and the one at y 57 leaves 56 as the last row. The label can therefore grow from 40 by 4
        // to 50 by 7 and no further.
        cramped->setGeometry(8, 50, 40, 4);
        auto* close = new QWidget(&window);
        close->setGeometry(60, 48, 50, 20);
        auto* below = new QWidget(&window);
        below->setGeometry(8, 57, 40, 20);
        auto* roomy = new QLabel(QStringLiteral("住所："), &window);
        roomy->setGeometry(8, 90, 100, 20);

        for (QWidget* caption : std::initializer_list<QWidget*>{wide, cramped, roomy}) {
            platform::ui::FitCaption(*caption);
            QCOMPARE(caption->font(), window.font());
        }
        QCOMPARE(wide->size(), QSize(wide->sizeHint().width(), wide->fontMetrics().height()));
        // Never into the controls beside and below it, even when the caption is cut.
        QCOMPARE(cramped->geometry(), QRect(QPoint(8, 50), QPoint(close->x() - 3, 56)));
        // The present size is the lower bound of the fit, so a control with room to spare is not
        // shrunk to its caption.
        QCOMPARE(roomy->size(), QSize(100, 20));
    }
};

int main(int argc, char** argv) {
    // Made before any widget, as Qt requires, and alive until the tests are done, since they reach
    // it through the global pointer.
    platform::ui::QtApplication application(argc, argv);
    theApplication = &application;
    QtPlatformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ui_platform_test.moc"
