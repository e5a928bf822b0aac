#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

namespace platform {
namespace {

using velkoria::test_support::TempFolder;
using velkoria::test_support::WaitUntil;
using velkoria::test_support::WriteBytes;

// Whatever happens to the file or to a folder on its path, the next answer
// after a poll tells of it.
TEST(FileWatch, SeesEveryKindOfChangeAfterAPoll) {
    TempFolder folder;
    const std::string path = folder / "work/watched.dat";
    ChangeMonitor changes;
    FileWatch watch(path, changes);
    auto identity = [&] {
        changes.Poll();
        return watch.Identity();
    };
    EXPECT_FALSE(identity());

    WriteBytes(path, "one\r\n");
    const std::optional<FileIdentity> first = identity();
    ASSERT_TRUE(first);
    EXPECT_EQ(identity(), first);

    // Same size, same file; the clock may not have moved on a coarse file
    // system, so the new time is set where it surely differs.
    WriteBytes(path, "two\r\n");
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    const std::optional<FileIdentity> rewritten = identity();
    ASSERT_TRUE(rewritten);
    EXPECT_NE(rewritten, first);

    const std::string other = folder / "other.dat";
    WriteBytes(other, "two\r\n");
    std::filesystem::rename(other, path);
    const std::optional<FileIdentity> replaced = identity();
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced->inode, rewritten->inode);

    WriteBytes(path, "three\r\n");  // the replacement is followed as well
    EXPECT_EQ(identity()->size, 7u);

    std::filesystem::rename(folder / "work", folder / "moved");
    EXPECT_FALSE(identity());
    std::filesystem::rename(folder / "moved", folder / "work");
    EXPECT_TRUE(identity());

    ASSERT_TRUE(std::filesystem::remove(path));
    EXPECT_FALSE(identity());
}

// A glance tells every change of the file, or of what its name holds.
TEST(FileWatch, StampChangesWithTheFileAndItsReplacement) {
    TempFolder folder;
    const std::string path = folder / "stamped.dat";
    EXPECT_FALSE(StampFile(path));
    EXPECT_FALSE(StampFile(folder.Path()));
    WriteBytes(path, "one\r\n");
    const std::optional<FileStamp> first = StampFile(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 5u);
    EXPECT_EQ(StampFile(path), first);

    const auto later = [&](const std::string& file) {
        std::filesystem::last_write_time(
            file, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    };
    WriteBytes(path, "two\r\n");
    later(path);
    const std::optional<FileStamp> rewritten = StampFile(path);
    EXPECT_NE(rewritten, first);

    const std::string other = folder / "other.dat";
    WriteBytes(other, "two\r\n");
    later(other);
    std::filesystem::rename(other, path);
    EXPECT_NE(StampFile(path), rewritten);

    ASSERT_TRUE(std::filesystem::remove(path));
    EXPECT_FALSE(StampFile(path));
}

// A file not made yet is followed through its folder: its making, and any
// later change, move the generation on (in time, where reports come late),
// and nothing else needs asking.
TEST(ChangeMonitor, FollowsAFileThatIsNotThereYet) {
    const bool prompt = ChangeMonitor::ReportsArePrompt();
    TempFolder folder;
    const std::string path = folder / "later.dat";
    ChangeMonitor changes;
    ASSERT_TRUE(changes.Follow(path));
    FileWatch watch(path, changes);
    changes.Poll();
    EXPECT_FALSE(watch.Identity());
    const std::uint64_t before = changes.Generation();
    if (prompt) {
        changes.Poll();
        EXPECT_EQ(changes.Generation(), before);
    }

    WriteBytes(path, "made\r\n");
    auto moved = [&] {
        changes.Poll();
        return changes.Generation() != before;
    };
    EXPECT_TRUE(prompt ? moved() : WaitUntil(moved));
    const std::optional<FileIdentity> made = watch.Identity();
    ASSERT_TRUE(made);

    WriteBytes(path, "changed\r\n");
    changes.Poll();
    EXPECT_EQ(watch.Identity()->size, 9u);
}

}  // namespace
}  // namespace platform
