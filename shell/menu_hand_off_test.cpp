#include "shell/menu_hand_off.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "platform/hooks.h"
#include "shell/program_folder_trust.h"
#include "tests/support/checker_stand_in.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace velkoria {
namespace {

using Answer = test_support::CheckerStandIn::Answer;
using test_support::WriteBytes;

const std::u16string kFailure = u"問題が発生したため、「最新版の確認と更新」処理を中止します！";
// A made-up handle: it is passed through and compared with the recorded owner, to show that the
// box belongs to the caller's window.
const platform::WindowHandle kMainWindow = reinterpret_cast<platform::WindowHandle>(0x1234);

TEST(HandOffFromMenu, StartsTheCheckerOnAFreshFolderAndGoesOnWithoutAnUpdate) {
    test_support::TempFolder program;
    test_support::CheckerStandIn checker(Answer::RemoveFolder);
    // Leaves a stale folder behind, so that the run has to remove it before making its own.
    WriteBytes(checker.Folder() + "/my_app_save_path.dat", "left from before\n");
    test_support::MessageBoxRecorder boxes;
    EXPECT_EQ(HandOffFromMenu(kMainWindow, program.Path()), MenuHandOff::NoUpdate);
    EXPECT_EQ(checker.Started(), std::vector<std::string>{"sub_program/tidewatch"});
    EXPECT_EQ(checker.FoundInFolder(), std::vector<std::string>{"asked_from_menu"})
        << "what was left is removed first; the checker learns who asked";
    // Three looks at the folder found no answer, and each was followed by a wait of
    // kCheckerPollMilliseconds.
    EXPECT_EQ(checker.Waits(), (std::vector<int>{50, 50, 50}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(HandOffFromMenu, TellsWhenAnUpdateIsToBeInstalled) {
    test_support::TempFolder program;
    test_support::CheckerStandIn checker(Answer::CreateUpdate);
    test_support::MessageBoxRecorder boxes;
    EXPECT_EQ(HandOffFromMenu(kMainWindow, program.Path()), MenuHandOff::InstallUpdate);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Each way the hand-off cannot begin is reported over the main window.
TEST(HandOffFromMenu, ReportsAStepThatFails) {
    struct Case {
        const char* name;
        Answer answer;
        bool temporaryFolder;
        bool plantLink;
        bool openToOthers;
    };
    const Case cases[] = {
        {"no temporary folder", Answer::RemoveFolder, false, false, false},
        {"the checker cannot start", Answer::CannotStart, true, false, false},
        {"the checker ends without an answer", Answer::EndWithoutAnswer, true, false, false},
#ifndef _WIN32
        // Linux only: Windows makes links for administrators or in developer
        // mode, and tells who may write a folder by its access list.
        {"a folder planted as a link", Answer::RemoveFolder, true, true, false},
        {"a program folder others may write", Answer::RemoveFolder, true, false, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder program;
#ifndef _WIN32
        // Opens the folder to everyone's writing, so that the run must stop before it touches the
        // hand-off folder.
        if (c.openToOthers) {
            ::chmod(program.Path().c_str(), 0777);
        }
#endif
        test_support::CheckerStandIn checker(c.answer);
        test_support::TempFolder planted;
        // The link takes the very path where the hand-off folder would be made, so that folder
        // cannot be created.
        if (c.plantLink) {
            std::filesystem::create_directory_symlink(planted.Path(), checker.Folder());
        }
        // Held in an optional so that the override is in force just for the case that asks for it,
        // and ends with this pass of the loop.
        std::optional<platform::ScopedHooks> none;
        if (!c.temporaryFolder) {
            none.emplace(
                platform::Hooks{.temporaryFolder = [] { return std::optional<std::string>(); }});
        }
        test_support::MessageBoxRecorder boxes;
        EXPECT_EQ(HandOffFromMenu(kMainWindow, program.Path()), MenuHandOff::Failed);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // An open program folder has its own message naming the place; the other failures share
        // the general one.
        EXPECT_EQ(boxes.Shown()[0].text,
                  c.openToOthers ? UntrustedPlaceMessage(program.Path()) : kFailure);
        EXPECT_EQ(boxes.Shown()[0].caption, u"エラー");
        EXPECT_EQ(boxes.Shown()[0].owner, kMainWindow);
        // Waiting happens only once a checker has started. The other cases fail before that, so
        // they record no wait.
        EXPECT_EQ(checker.Waits().size(), c.answer == Answer::EndWithoutAnswer ? 3u : 0u);
        if (c.answer == Answer::EndWithoutAnswer) {
            EXPECT_FALSE(std::filesystem::exists(checker.Folder()));
        }
        if (c.plantLink || c.openToOthers) {
            EXPECT_TRUE(checker.Started().empty());
        }
        // The link must survive and its target stay empty: the run neither removed the link nor
        // wrote through it.
        if (c.plantLink) {
            EXPECT_TRUE(std::filesystem::is_symlink(checker.Folder()));
            EXPECT_TRUE(std::filesystem::is_empty(planted.Path()));
        }
    }
}

}  // namespace
}  // namespace velkoria
