#include "shell/start_up.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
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
using test_support::ReadBytes;
using test_support::WriteBytes;

// A start of the program from its folder, with the current folder put back
// afterwards.
struct Start {
    // PrepareStart changes the current folder of the whole test process, so the old one is noted
    // here before Run.
    Start() : previous(std::filesystem::current_path()) {}
    // This runs before the members are destroyed, so the program folder is no longer the current
    // folder when its TempFolder goes.
    ~Start() { std::filesystem::current_path(previous); }

    std::optional<int> Run() { return PrepareStart(lock, program.Path()); }
    std::string CurrentFolder() const { return std::filesystem::current_path().string(); }

    std::filesystem::path previous;
    test_support::TempFolder program;
    test_support::MessageBoxRecorder boxes;
    // Held as long as this Start lives. A second Start in the same test can therefore get the lock
    // only after the first has gone.
    platform::InstanceLock lock;
};

void ExpectGuardBox(const Start& start, const std::u16string& text) {
    // A failed ASSERT leaves this helper but not the calling test; it keeps Shown()[0] from being
    // read when there is no box.
    ASSERT_EQ(start.boxes.Shown().size(), 1u);
    const platform::MessageBoxRequest& box = start.boxes.Shown()[0];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, u"エラー");
    EXPECT_EQ(box.icon, platform::MessageIcon::Error);
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_TRUE(box.topmost);
}

TEST(PrepareStart, RefusesASecondCopyAndLeavesTheRunningOneAlone) {
    test_support::CheckerStandIn checker(Answer::RemoveFolder);
    platform::InstanceLock running;
    // The lock is taken in this same process, which is enough to make the attempt by Start find it
    // held.
    ASSERT_EQ(running.Take("Velkoria"), platform::InstanceLock::Result::Taken);
    // The running copy waits for its checker.
    WriteBytes(checker.Folder() + "/checker.txt", "at work");
    Start start;
    EXPECT_EQ(start.Run(), 1);
    ExpectGuardBox(start,
                   u"「Velkoria」は既に起動しているため、重複して起動することはできません！");
    EXPECT_FALSE(start.lock.Held());
    EXPECT_TRUE(checker.Started().empty());
    EXPECT_EQ(ReadBytes(checker.Folder() + "/checker.txt"), "at work");
    // The guard comes before the change of folder, so a refused start leaves the current folder as
    // it was.
    EXPECT_EQ(start.CurrentFolder(), start.previous.string());
}

TEST(PrepareStart, EndsWhenTheLockCannotBeMade) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: the lock there is a file in the temporary folder; Windows' is a "
                    "named mutex, which needs none";
#endif
    // Without a temporary folder Take answers Failed rather than HeldElsewhere, which gives the
    // same exit code but the other message.
    platform::ScopedHooks noTemporaryFolder(
        {.temporaryFolder = [] { return std::optional<std::string>(); }});
    Start start;
    EXPECT_EQ(start.Run(), 1);
    ExpectGuardBox(start, u"問題が発生したため、「Velkoria」を終了します！");
}

TEST(PrepareStart, EndsBeforeAnyWindowWhenTheCheckerAsksForAnUpdate) {
    test_support::CheckerStandIn checker(Answer::CreateUpdate);
    Start start;
    EXPECT_EQ(start.Run(), 0);
    EXPECT_EQ(checker.Started(), std::vector<std::string>{"sub_program/tidewatch"});
    // The folder is empty when the checker starts: the "asked_from_menu" marker belongs to the
    // menu's check, not to this one.
    EXPECT_EQ(checker.FoundInFolder(), std::vector<std::string>{});
    EXPECT_EQ(checker.Waits(), (std::vector<int>{50, 50, 50}));
    EXPECT_EQ(start.CurrentFolder(), start.program.Path());
    // The lock belongs to the caller, so it is still held after PrepareStart has returned its exit
    // code.
    EXPECT_TRUE(start.lock.Held());
    EXPECT_TRUE(start.boxes.Shown().empty());
}

TEST(PrepareStart, GoesOnInFrontWhenTheCheckerFindsNoUpdate) {
    test_support::CheckerStandIn checker(Answer::RemoveFolder);
    // Five looks without an answer instead of the three seen in the other tests, to show that the
    // wait follows the checker and has no fixed length.
    checker.answerAfter = 5;
    Start start;
    EXPECT_EQ(start.Run(), std::nullopt);
    EXPECT_EQ(checker.Started().size(), 1u);
    // The round brackets matter: (5, 50) makes five waits of 50, while braces would make the two
    // elements 5 and 50.
    EXPECT_EQ(checker.Waits(), (std::vector<int>(5, 50)));
    EXPECT_EQ(checker.BroughtToFront(), 1);
    EXPECT_TRUE(start.boxes.Shown().empty());
}

// A checker that dies keeps nobody waiting: the start goes on, silently.
TEST(PrepareStart, GoesOnWhenTheCheckerEndsWithoutAnAnswer) {
    test_support::CheckerStandIn checker(Answer::EndWithoutAnswer);
    Start start;
    EXPECT_EQ(start.Run(), std::nullopt);
    EXPECT_EQ(checker.Waits(), (std::vector<int>{50, 50, 50}));
    // The checker gave no answer, so it is AwaitCheckerAnswer that removes the folder.
    EXPECT_FALSE(std::filesystem::exists(checker.Folder()));
    EXPECT_TRUE(start.boxes.Shown().empty());
}

TEST(PrepareStart, FinishesAnUpdateByRemovingTheFolderWithoutACheck) {
    test_support::CheckerStandIn checker(Answer::RemoveFolder);
    WriteBytes(checker.Folder() + "/my_app_save_path.dat", "/opt/velkoria-1.0.1\n");
    // Even an "update" folder, which would mean "end now" during a wait, is not read as an answer
    // here: the existing hand-off folder settles the matter first, and both are removed together.
    std::filesystem::create_directory(checker.UpdateFolder());
    Start start;
    EXPECT_EQ(start.Run(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(checker.Folder()));
    EXPECT_TRUE(checker.Started().empty());
    EXPECT_TRUE(checker.Waits().empty());
}

// An installed edition 1.0.0 started through "current", and 1.0.1 that the
// checker installed beside it, naming both in the hand-off folder.
TEST(PrepareStart, FinishingAnUpdateMovesTheStableEntryOnlyToTheNewEdition) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: the stable entry is a symbolic link of the Linux package";
#endif
    struct Case {
        const char* name;
        const char* started;
        bool record;
        const char* leadsTo;
    };
    // The link moves only when the second line of the record equals the started folder. The record
    // names 1.0.1 there, so starting 1.0.0 or 0.9.0 leaves the link at 1.0.0, and so does starting
    // 1.0.1 without a record.
    const Case cases[] = {
        {"the new edition", "velkoria-1.0.1", true, "velkoria-1.0.1"},
        {"the old edition, started meanwhile", "velkoria-1.0.0", true, "velkoria-1.0.0"},
        {"an edition the record does not name", "velkoria-0.9.0", true, "velkoria-1.0.0"},
        {"the new edition without a record", "velkoria-1.0.1", false, "velkoria-1.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::CheckerStandIn checker(Answer::RemoveFolder);
        test_support::TempFolder editions;
        for (const char* edition : {"velkoria-0.9.0", "velkoria-1.0.0", "velkoria-1.0.1"}) {
            std::filesystem::create_directory(editions / edition);
        }
        // The link starts out with a bare folder name as its target. read_symlink returns the
        // target as stored, so the expectation below also requires a bare name after the move.
        std::filesystem::create_directory_symlink("velkoria-1.0.0", editions / "current");
        std::filesystem::create_directory(checker.Folder());
        if (c.record) {
            // The edition in use comes first and the new one second, each as a full path, because
            // the second line is compared with the whole program folder.
            WriteBytes(checker.Folder() + "/edition_switch.dat",
                       editions / "velkoria-1.0.0\n" + editions / "velkoria-1.0.1\n");
        }
        Start start;
        // Called directly, not through Run, because the program folder is an edition here and not
        // the TempFolder of Start.
        EXPECT_EQ(PrepareStart(start.lock, editions / c.started), std::nullopt);
        EXPECT_EQ(std::filesystem::read_symlink(editions / "current"), c.leadsTo);
        EXPECT_FALSE(std::filesystem::exists(checker.Folder()));
        EXPECT_TRUE(checker.Started().empty());
    }
}

TEST(PrepareStart, ACheckerThatCannotStartLeavesTheFolderForTheNextStart) {
    test_support::CheckerStandIn checker(Answer::CannotStart);
    {
        Start start;
        EXPECT_EQ(start.Run(), std::nullopt);
        // The folder was made before the start of the checker failed, and nothing on that path
        // removes it.
        EXPECT_TRUE(std::filesystem::is_directory(checker.Folder()));
        EXPECT_TRUE(checker.Waits().empty());
    }
    // This start finds the folder left behind and takes it for a finished update, so it removes it
    // and skips the check. The one recorded start is the failed attempt above.
    Start next;
    EXPECT_EQ(next.Run(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(checker.Folder()));
    EXPECT_EQ(checker.Started().size(), 1u) << "the next start makes no check";
}

TEST(PrepareStart, NeitherFollowsNorRemovesAFolderPlantedAsALink) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: Windows makes links for administrators or in developer mode";
#endif
    // If this checker ran it would ask for an update and the result would be 0, so a result
    // without a value shows that it did not.
    test_support::CheckerStandIn checker(Answer::CreateUpdate);
    test_support::TempFolder planted;
    WriteBytes(planted / "my_app_save_path.dat", "/somewhere/else\n");
    // The link does not count as the program's own folder, so it is not taken for a finished
    // update; creating the folder then fails because the name is in use.
    std::filesystem::create_directory_symlink(planted.Path(), checker.Folder());
    Start start;
    EXPECT_EQ(start.Run(), std::nullopt);
    EXPECT_TRUE(checker.Started().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(checker.Folder()));
    EXPECT_EQ(ReadBytes(planted / "my_app_save_path.dat"), "/somewhere/else\n");
    // The planted file is still the only entry, so nothing was written through the link.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(planted.Path()), {}), 1);
}

#ifndef _WIN32
// Whoever may change the program folder could have the checker run their
// code: no check starts from it, and the user is told why. Linux only: the
// folder's mode and owner; Windows tells who may write by its access list.
TEST(PrepareStart, StartsNoCheckFromAFolderOthersMayChange) {
    // The chown below is reached only when the test runs as root, whose id is 0, so this owner is
    // always a different user.
    constexpr uid_t kOtherUser = 65534;
    struct Case {
        const char* place;
        mode_t mode;
        bool otherOwner;
    };
    // Each mode opens one place in a different way: 0777 to everyone, 0775 and 0730 to the group,
    // 0757 to others but not the group. The last, 0755, gives write access to the owner alone, but
    // the owner is another user.
    const Case cases[] = {
        {"", 0777, false},     {"sub_program", 0775, false}, {"sub_program/tidewatch", 0757, false},
        {"data", 0730, false}, {"sub_program", 0755, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + std::to_string(c.mode));
        if (c.otherOwner && ::geteuid() != 0) {
            continue;  // only root can give a folder away
        }
        test_support::CheckerStandIn checker(Answer::CreateUpdate);
        Start start;
        for (const char* folder : {"sub_program", "data"}) {
            std::filesystem::create_directory(start.program / folder);
        }
        WriteBytes(start.program / "sub_program/tidewatch", "checker");
        // An empty place stands for the program folder itself.
        const std::string place = *c.place != '\0' ? start.program / c.place : start.program.Path();
        ASSERT_EQ(::chmod(place.c_str(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(place.c_str(), kOtherUser, kOtherUser), 0);
        }
        // The refusal stops the check and not the program: after the box the start goes on to its
        // windows.
        EXPECT_EQ(start.Run(), std::nullopt);
        ExpectGuardBox(start, UntrustedPlaceMessage(place));
        EXPECT_TRUE(checker.Started().empty());
        // The places are examined before the hand-off folder is created, so a refused check leaves
        // none behind.
        EXPECT_FALSE(std::filesystem::exists(checker.Folder()));
    }
    // The same folder closed to others starts the check.
    test_support::CheckerStandIn checker(Answer::RemoveFolder);
    // This program folder has no "sub_program" or "data", so the check starting here also shows
    // that absent places do not count as open.
    Start start;
    ::chmod(start.program.Path().c_str(), 0755);
    EXPECT_EQ(start.Run(), std::nullopt);
    EXPECT_EQ(checker.Started().size(), 1u);
    EXPECT_TRUE(start.boxes.Shown().empty());
}
#endif

}  // namespace
}  // namespace velkoria
