#include "tidewatch/leftovers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/folder_lock.h"
#include "tests/support/temp_folder.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What checkers killed outright (kill -9, a power cut) left beside the
// program folder goes at the next check; nothing else does.
TEST(RemoveLeftovers, RemovesWhatCheckersThatAreGoneLeftAndNothingElse) {
    TempFolder editions;
    const std::string program = editions / "velkoria-1.0.0";
    WriteBytes(program + "/velkoria", "in use");
    // Marked, with no one holding them: a checker's, gone.
    WriteBytes(editions / ".velkoria-update-dead01/owned", "");
    WriteBytes(editions / ".velkoria-update-dead01/edition/velkoria", "half unpacked");
    WriteBytes(editions / "velkoria-1.0.1/.velkoria-unfinished", "");
    WriteBytes(editions / "velkoria-1.0.1/velkoria", "installed, never handed over");
    // Held by a checker at work.
    WriteBytes(editions / ".velkoria-update-alive1/owned", "");
    WriteBytes(editions / "velkoria-1.0.2/.velkoria-unfinished", "");
    const auto stagingHeld = platform::FolderLock::Take(editions / ".velkoria-update-alive1");
    const auto editionHeld = platform::FolderLock::Take(editions / "velkoria-1.0.2");
    ASSERT_TRUE(stagingHeld && editionHeld);
    // Unmarked: a checker may be making it right now, or it is the user's.
    WriteBytes(editions / ".velkoria-update-fresh1/edition/velkoria", "");
    WriteBytes(editions / "velkoria-0.9.0/velkoria", "an older edition the user keeps");
    // The program folder itself, however it is marked, and what is no
    // folder of the user's own.
    WriteBytes(program + "/.velkoria-unfinished", "");
    TempFolder elsewhere;
    WriteBytes(elsewhere / ".velkoria-unfinished", "");
    WriteBytes(elsewhere / "owned", "");
    fs::create_directory_symlink(elsewhere.Path(), editions / "velkoria-link");
    fs::create_directory_symlink(elsewhere.Path(), editions / ".velkoria-update-link01");
    fs::create_directory_symlink("velkoria-1.0.0", editions / "current");
    if (::geteuid() == 0) {
        WriteBytes(editions / "velkoria-theirs/.velkoria-unfinished", "");
        ASSERT_EQ(::chown((editions / "velkoria-theirs").c_str(), 65534, 65534), 0);
    }
    std::set<std::string> stays = Names(editions.Path());
    stays.erase(".velkoria-update-dead01");
    stays.erase("velkoria-1.0.1");

    RemoveLeftovers(program);

    EXPECT_EQ(Names(editions.Path()), stays);
    EXPECT_EQ(Names(elsewhere.Path()), (std::set<std::string>{".velkoria-unfinished", "owned"}));
    EXPECT_TRUE(fs::exists(program + "/velkoria"));
}

}  // namespace
}  // namespace tidewatch
