#include "platform/change_monitor.h"

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace platform {
namespace {

using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;

// Nothing reported leaves the generation alone, which is what lets a lookup
// go on trusting what it read; a change by this thread, by another thread
// or by another program moves it by the next poll once the writer is done.
TEST(ChangeMonitor, MovesOnForEveryWriterAndOnlyThen) {
    TempFolder folder;
    const std::string path = folder / "watched.dat";
    WriteBytes(path, "one\r\n");
    ChangeMonitor changes;
    ASSERT_TRUE(changes.Follow(path));
    changes.Poll();
    std::uint64_t generation = changes.Generation();
    auto moved = [&] {
        changes.Poll();
        const bool different = changes.Generation() != generation;
        generation = changes.Generation();
        return different;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(moved());
    }

    WriteBytes(path, "two\r\n");
    EXPECT_TRUE(moved());
    EXPECT_FALSE(moved());

    std::thread writer([&] { WriteBytes(path, "three\r\n"); });
    writer.join();
    EXPECT_TRUE(moved());

    const std::string command = "echo four > '" + path + "'";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(moved());
    EXPECT_FALSE(moved());

    // A burst of reports larger than any buffer between two polls.
    for (int i = 0; i < 200; ++i) {
        WriteBytes(folder / ("other" + std::to_string(i)), "x");
    }
    EXPECT_TRUE(moved());
    EXPECT_FALSE(moved());
    WriteBytes(path, "five\r\n");
    EXPECT_TRUE(moved());
}

}  // namespace
}  // namespace platform
