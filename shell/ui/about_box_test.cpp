/*
 * Checks the about box against files written to a temporary program folder, with every message box
 * recorded. Each test builds a Scene, which writes help/about.dat and then makes the box, so the
 * reading and any failure report are over once the Scene stands. The tests then look up labels by
 * object name and compare the recorded boxes. The terminated mark of platform::Application is
 * shared by the whole process and is cleared before each test.
 */
#include "shell/ui/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/application.h"
#include "platform/hooks.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "shell/ui/main_window.h"
#include "tests/support/find_control.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/text_encoding.h"

using velkoria::AboutBox;
using velkoria::test_support::Find;

namespace {

// The labels hold these two texts as long as no line of about.dat replaced them, so a short, empty
// or missing file is recognised by them.
const QString kVersionPlaceholder = QStringLiteral("Version 1.0.0");
const QString kDataBasePlaceholder = QStringLiteral("データベース：平成xx年xx月xx日更新版");
// Written in the form Scene::Boxes() gives. The main window owns this question, while the error
// report shown before it has no owner.
const QString kEndQuestion = QStringLiteral("確認|アプリケーションを終了してよろしいですか？|main");

// A program folder with its about.dat, the main window, and a stand-in for
// the user at the boxes, who keeps the program at the close question.
struct Scene {
    explicit Scene(const QByteArray* aboutFile,
                   platform::MessageAnswer closeAnswer = platform::MessageAnswer::No) {
        // Queued before the box is made, because the close question can already come up inside the
        // AboutBox constructor.
        boxes.QueueAnswer(closeAnswer);
        if (aboutFile != nullptr) {
            velkoria::test_support::WriteBytes(folder / "help/about.dat", aboutFile->toStdString());
        }
        box = std::make_unique<AboutBox>(main, folder.Path());
    }

    // "caption|text|owner" of every box, with "|topmost" for those on top.
    QStringList Boxes() const {
        QStringList shown;
        for (const platform::MessageBoxRequest& request : boxes.Shown()) {
            const QWidget* owner = platform::ui::WidgetOf(request.owner);
            // Line breaks become slashes so that an expected text fits on one line: the empty line
            // between message and exception name shows as "//".
            shown.append(QString::fromStdU16String(request.caption) + u'|' +
                         QString::fromStdU16String(request.text).replace(u'\n', u'/') + u'|' +
                         (owner == nullptr ? "none"
                          : owner == &main ? "main"
                                           : "other") +
                         (request.topmost ? "|topmost" : ""));
        }
        return shown;
    }

    // The order of these members matters. They are made from top to bottom and destroyed from
    // bottom to top, so the recorder is in place before any window, and the box goes before the
    // main window it was given.
    velkoria::test_support::TempFolder folder;
    velkoria::test_support::MessageBoxRecorder boxes;
    velkoria::MainWindow main;
    std::unique_ptr<AboutBox> box;
};

QByteArray Ansi(const std::u16string& text) {
    return QByteArray::fromStdString(text::ToAnsi(text));
}

// UTF-16 text has zero bytes inside it. Passing it on as std::string keeps its full length, where
// a C string would end at the first zero.
QByteArray Encoded(const std::u16string& text, text::TextEncoding encoding) {
    return QByteArray::fromStdString(text::EncodeText(text, encoding));
}

}  // namespace

// Qt Test runs the private slots; a slot named like a test with "_data" after it supplies that
// test's rows.
class AboutBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before every test and every data row, so an end of the program noted by
    // one does not fail the Terminated() check of the next.
    void init() { platform::Application::ClearTerminated(); }

    // The values of each row must follow the order and the types of the columns added here.
    void theBoxShowsTheFilesFirstTwoLines_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("dataBase");
        QTest::addColumn<QString>("businessDataBase");
        QTest::addColumn<QStringList>("boxes");

        const QString edition = QStringLiteral("データベース：令和7年6月13日更新版");
        QTest::newRow("code page 932, CR LF")
            << Ansi(u"Version 1.2.3\r\nデータベース：令和7年6月13日更新版\r\n") << "Version 1.2.3"
            << edition << "" << QStringList{};
        // The third line goes to the business label; the fourth, "more", shows up nowhere.
        QTest::newRow(
            "UTF-8 with its mark, LF, the business codes' edition, lines after it ignored")
            << Encoded(
                   u"Version 1.2.3\nデータベース：令和7年6月13日更新版\n"
                   u"事業所データベース：令和7年9月30日更新版\nmore\n",
                   text::TextEncoding::Utf8)
            << "Version 1.2.3" << edition << "事業所データベース：令和7年9月30日更新版"
            << QStringList{};
        // A lone CR divides lines too, and the last line counts although no break follows it.
        QTest::newRow("UTF-16 LE, CR, no break at the end")
            << Encoded(u"Version 2\rデータベース：令和7年6月13日更新版",
                       text::TextEncoding::Utf16LE)
            << "Version 2" << edition << "" << QStringList{};
        // Lines are counted from 0, so the missing second line is reported as index 1. The version
        // was set before that failure and stays, while the postal edition keeps its placeholder.
        QTest::newRow("one line: shown, then reported")
            << Ansi(u"Version 1.2.3\r\n") << "Version 1.2.3" << kDataBasePlaceholder << ""
            << QStringList{
                   "例外 - Velkoria|List index out of bounds (1)//例外（EStringListError）"
                   "が発生したため、アプリケーションを終了します！|none|topmost",
                   kEndQuestion};
        // Here the first access, index 0, already fails, so both placeholders remain.
        QTest::newRow("an empty file")
            << QByteArray() << kVersionPlaceholder << kDataBasePlaceholder << ""
            << QStringList{
                   "例外 - Velkoria|List index out of bounds (0)//例外（EStringListError）"
                   "が発生したため、アプリケーションを終了します！|none|topmost",
                   kEndQuestion};
    }
    void theBoxShowsTheFilesFirstTwoLines() {
        QFETCH(QByteArray, file);
        Scene s(&file);
        // QTEST compares with the current row's value in the named column.
        QTEST(Find<QLabel>(*s.box, "versionLabel")->text(), "version");
        QTEST(Find<QLabel>(*s.box, "postalDataEditionLabel")->text(), "dataBase");
        QTEST(Find<QLabel>(*s.box, "businessDataEditionLabel")->text(), "businessDataBase");
        QTEST(s.Boxes(), "boxes");
        // Holds for the failing rows as well, since Scene answers the close question with No
        // unless told otherwise.
        QVERIFY(!platform::Application::Terminated());
    }

    void aMissingFileIsReportedAndTheUserMayEndTheProgram() {
        // The end is noted, not carried out, so that later tests keep their loops.
        platform::ScopedHooks noted({.terminate = [] {}});
        Scene s(nullptr, platform::MessageAnswer::Yes);
        QCOMPARE(Find<QLabel>(*s.box, "versionLabel")->text(), kVersionPlaceholder);
        QCOMPARE(s.Boxes().size(), 2);
        QCOMPARE(s.Boxes()[1], kEndQuestion);
        // Taken from the recorder and not from Boxes(), so its line breaks are still real ones, as
        // the ending compared below expects.
        const QString report = QString::fromStdU16String(s.boxes.Shown()[0].text);
        QVERIFY2(report.startsWith(QStringLiteral("Cannot open file")), qPrintable(report));
        QVERIFY2(report.endsWith(QStringLiteral("\n\n例外（EFOpenError）が発生したため、"
                                                "アプリケーションを終了します！")),
                 qPrintable(report));
        QVERIFY(s.boxes.Shown()[0].topmost);
        QVERIFY(platform::Application::Terminated());
    }

    void theBoxKeepsItsFixedLayoutAndCloses() {
        const QByteArray file = Ansi(u"Version 1.2.3\r\nデータベース：令和7年6月13日更新版\r\n");
        Scene s(&file);
        AboutBox& box = *s.box;
        QCOMPARE(box.windowTitle(), QStringLiteral("バージョン情報"));
        QCOMPARE(box.size(), QSize(298, 244));
        // The right edges agree: 8 + 282 here and 210 + 80 for the close button both come to 290,
        // 8 short of the box's width of 298.
        QCOMPARE(Find<QFrame>(box, "panel")->geometry(), QRect(8, 8, 282, 192));
        QCOMPARE(Find<QLabel>(box, "programIcon")->geometry(), QRect(16, 16, 64, 64));
        QCOMPARE(Find<QLabel>(box, "programIcon")->pixmap().size(), QSize(64, 64));
        QCOMPARE(Find<QLabel>(box, "productName")->text(), QStringLiteral("Velkoria"));
        QCOMPARE(Find<QLabel>(box, "versionLabel")->geometry(), QRect(89, 60, 177, 12));
        // The mask drops the vertical flags, which would otherwise make the comparison fail.
        QCOMPARE(Find<QLabel>(box, "versionLabel")->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(Find<QLabel>(box, "postalDataEditionLabel")->geometry(), QRect(8, 104, 266, 12));
        QCOMPARE(
            Find<QLabel>(box, "postalDataEditionLabel")->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
        QCOMPARE(Find<QLabel>(box, "businessDataEditionLabel")->geometry(), QRect(8, 120, 266, 12));
        QCOMPARE(
            Find<QLabel>(box, "businessDataEditionLabel")->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
        QCOMPARE(Find<QPushButton>(box, "closeButton")->geometry(), QRect(210, 216, 80, 20));
        QCOMPARE(Find<QPushButton>(box, "closeButton")->text(), QStringLiteral("閉じる"));
        QVERIFY(Find<QPushButton>(box, "closeButton")->isDefault());

        // Scheduled before exec(), which blocks in an event loop of its own; the timer fires
        // inside that loop. Return then presses the default button, which is why isDefault() is
        // checked first.
        QTimer::singleShot(0, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        QVERIFY(!box.isVisible());
    }
};

// The application object has to exist before the first widget is made. The result of qExec is
// nonzero when a test failed, and so is the exit code.
int main(int argc, char** argv) {
    platform::ui::QtApplication application(argc, argv);
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "about_box_test.moc"
