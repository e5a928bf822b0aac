#include "shell/ui/help_actions.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/path_text.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/window_handle.h"
#include "shell/ui/main_window.h"
#include "tests/support/checker_stand_in.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

using Answer = velkoria::test_support::CheckerStandIn::Answer;
using velkoria::MainWindow;

namespace {

// "caption|text|owner" of every box.
QStringList Boxes(const velkoria::test_support::MessageBoxRecorder& boxes, const MainWindow& main) {
    QStringList shown;
    for (const platform::MessageBoxRequest& request : boxes.Shown()) {
        // A box without an owner counts as "other" too, so "main" is a firm statement that the
        // main window owns it.
        shown.append(QString::fromStdU16String(request.caption) + u'|' +
                     QString::fromStdU16String(request.text) + u'|' +
                     (platform::ui::WidgetOf(request.owner) == &main ? "main" : "other"));
    }
    return shown;
}

// The Help menu's item of that object name.
QAction* Item(const MainWindow& main, const char* name) {
    // The result is null for an unknown name and is used unchecked by the tests, so the names must
    // match those set in MainWindow::CreateMenu().
    return main.findChild<QAction*>(QString::fromLatin1(name));
}

// In the order of SetHelpActions()'s parameters, so that triggering them in turn gives "manual",
// "latest", "about".
constexpr const char* kItems[] = {"manualAction", "latestEditionAction", "aboutAction"};

// Caption, text and owner in the form Boxes() gives.
const QString kHandOffFailure =
    QStringLiteral("エラー|問題が発生したため、「最新版の確認と更新」処理を中止します！|main");

}  // namespace

class HelpActionsTest : public QObject {
    Q_OBJECT

  private slots:
    // Called by Qt Test before each test, since the terminated mark outlives the test that set it.
    void init() { platform::Application::ClearTerminated(); }

    void theItemsWorkOnceTheirActionsAreSet() {
        MainWindow main;
        QCOMPARE(Item(main, "manualAction")->text(),
                 QStringLiteral("アプリケーション マニュアル(&M)"));
        QCOMPARE(Item(main, "latestEditionAction")->text(),
                 QStringLiteral("最新版の確認と更新(&L)..."));
        QCOMPARE(Item(main, "aboutAction")->text(),
                 QStringLiteral("本アプリケーションについて(&A)..."));
        // Without functions to run, the items must be off: a trigger would otherwise call an empty
        // function.
        for (const char* item : kItems) {
            QVERIFY(!Item(main, item)->isEnabled());
        }
        QStringList ran;
        main.SetHelpActions([&ran] { ran << "manual"; }, [&ran] { ran << "latest"; },
                            [&ran] { ran << "about"; });
        for (const char* item : kItems) {
            QVERIFY(Item(main, item)->isEnabled());
            Item(main, item)->trigger();
        }
        QCOMPARE(ran, (QStringList{"manual", "latest", "about"}));
    }

    void theManualIsTheProgramFoldersPdf() {
        velkoria::test_support::TempFolder folder;
        std::vector<std::pair<std::u16string, std::u16string>> opened;
        // Captured by reference, so setting it to false further down makes the same hook refuse
        // the second opening.
        bool accept = true;
        platform::ScopedHooks desktop(
            {.openDocument = [&](const std::string& target, const std::string& workingFolder) {
                opened.emplace_back(platform::PathText(target), platform::PathText(workingFolder));
                return accept;
            }});
        velkoria::test_support::MessageBoxRecorder boxes;
        MainWindow main;
        velkoria::OpenManual(main, folder.Path());
        QCOMPARE(opened.size(), size_t{1});
        // Both sides go through PathText(), so the paths are compared in the same form.
        QCOMPARE(opened[0].first, platform::PathText(folder / "help/manual.pdf"));
        // The working folder is the one that holds the document, not the program folder.
        QCOMPARE(opened[0].second, platform::PathText(folder / "help"));
        QCOMPARE(Boxes(boxes, main), QStringList{});

        accept = false;
        velkoria::OpenManual(main, folder.Path());
        QCOMPARE(Boxes(boxes, main),
                 QStringList{"エラー|ファイルのオープンエラーが発生しました！|main"});
    }

    void theCheckWaitsWithTheItemOffAndGivesItBack() {
        velkoria::test_support::CheckerStandIn checker(Answer::RemoveFolder);
        velkoria::test_support::MessageBoxRecorder boxes;
        MainWindow main;
        QList<bool> enabledWhileWaiting;
        checker.onWait = [&] {
            enabledWhileWaiting << Item(main, "latestEditionAction")->isEnabled();
        };
        velkoria::CheckLatestEdition(main);
        QCOMPARE(enabledWhileWaiting, (QList<bool>{false, false, false}));
        // On again, because this answer installs nothing and the program goes on.
        QVERIFY(Item(main, "latestEditionAction")->isEnabled());
        QVERIFY(!platform::Application::Terminated());
        QCOMPARE(Boxes(boxes, main), QStringList{});
    }

    void anUpdateEndsTheProgramWithTheItemOff() {
        velkoria::test_support::CheckerStandIn checker(Answer::CreateUpdate);
        velkoria::test_support::MessageBoxRecorder boxes;
        // The end is noted, not carried out, so that later tests keep their loops.
        platform::ScopedHooks noted({.terminate = [] {}});
        MainWindow main;
        velkoria::CheckLatestEdition(main);
        QVERIFY(platform::Application::Terminated());
        // The early return in CheckLatestEdition() skips the line that would enable the item
        // again.
        QVERIFY(!Item(main, "latestEditionAction")->isEnabled());
        QCOMPARE(Boxes(boxes, main), QStringList{});
    }

    void aFailureIsReportedAndTheItemComesBack() {
        velkoria::test_support::CheckerStandIn checker(Answer::CannotStart);
        velkoria::test_support::MessageBoxRecorder boxes;
        MainWindow main;
        velkoria::CheckLatestEdition(main);
        // One box only: the hand-off reports the failure itself, and CheckLatestEdition() adds no
        // report of its own.
        QCOMPARE(Boxes(boxes, main), QStringList{kHandOffFailure});
        QVERIFY(Item(main, "latestEditionAction")->isEnabled());
        QVERIFY(!platform::Application::Terminated());
    }

    // With the windowing layer's own wait, the window answers while the
    // checker is at work.
    void theWindowStaysResponsiveWhileTheCheckerWorks() {
        // Serves as the system's temporary folder; the "velkoria" folder inside it is the one
        // whose removal counts as the checker's answer.
        velkoria::test_support::TempFolder temporary;
        const std::string folder = temporary / "velkoria";
        platform::ScopedHooks system({
            .temporaryFolder = [&] { return std::optional<std::string>(temporary.Path() + "/"); },
            .startProgram =
                [](const std::string&) {
                    // No process is started; this object merely stands for one.
                    return std::optional(platform::StartedProgram([] { return false; }));
                },
        });
        MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Typed at 100 ms, while the folder is still there until 300 ms, so the keys arrive in the
        // middle of the wait. The text is read right after CheckLatestEdition() returns, so it can
        // only be there if events were handled meanwhile.
        QTimer::singleShot(100, [&] {
            QTest::keyClicks(main.findChild<QLineEdit*>(QStringLiteral("bookPathEdit")),
                             QStringLiteral("typed"));
        });
        QTimer::singleShot(300, [&] { platform::RemoveFolder(folder); });
        velkoria::CheckLatestEdition(main);
        QCOMPARE(main.findChild<QLineEdit*>(QStringLiteral("bookPathEdit"))->text(),
                 QStringLiteral("typed"));
        // The folder is gone only if the second timer, too, ran during the wait.
        QVERIFY(!std::filesystem::exists(folder));
        QVERIFY(Item(main, "latestEditionAction")->isEnabled());
    }
};

// Widgets need the application object, so it is made before the tests run.
int main(int argc, char** argv) {
    platform::ui::QtApplication application(argc, argv);
    HelpActionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_actions_test.moc"
