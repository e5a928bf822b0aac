#include "platform/change_monitor.h"

#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace platform {
namespace {

using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;

// Changes in the folders above a test's own, which the monitor follows too
// and rightly reports: other programs, and the tests running beside this one,
// make and remove their folders in the system's temporary folder.
class OutsideChanges {
  public:
    explicit OutsideChanges(const std::string& ownFolder)
        : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        constexpr std::uint32_t kChanges =
            IN_ALL_EVENTS & ~(IN_ACCESS | IN_OPEN | IN_CLOSE_NOWRITE);
        for (std::filesystem::path folder = std::filesystem::absolute(ownFolder).parent_path();;
             folder = folder.parent_path()) {
            inotify_add_watch(descriptor_, folder.c_str(), kChanges | IN_ONLYDIR);
            if (folder == folder.root_path()) {
                break;
            }
        }
    }
    ~OutsideChanges() { close(descriptor_); }
    OutsideChanges(const OutsideChanges&) = delete;
    OutsideChanges& operator=(const OutsideChanges&) = delete;

    // Whether any came in since the last call (or the watch failed).
    bool Came() {
        alignas(inotify_event) char buffer[4096];
        bool came = descriptor_ < 0;
        while (read(descriptor_, buffer, sizeof buffer) > 0) {
            came = true;
        }
        return came;
    }

  private:
    int descriptor_;
};

// Nothing reported leaves the generation alone, which is what lets a lookup
// go on trusting what it read; a change by this thread, by another thread
// or by another program moves it by the next poll once the writer is done.
TEST(ChangeMonitor, MovesOnForEveryWriterAndOnlyThen) {
    TempFolder folder;
    const std::string path = folder / "watched.dat";
    WriteBytes(path, "one\r\n");
    // Watched from before the monitor's first poll, so that every outside
    // change the monitor may report is seen here too.
    OutsideChanges outside(folder.Path());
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
    // A step with nothing followed changed by the test: the generation stays.
    // When something outside changed meanwhile, the step tells nothing and is
    // taken again. A change seen outside just after one step's poll may be
    // reported by the next poll, so it counts for that step too.
    bool outsideLately = outside.Came();
    auto stays = [&] {
        for (int attempt = 0; attempt < 100; ++attempt) {
            bool outsideDuring = outsideLately || outside.Came();
            const bool wasMoved = moved();
            outsideLately = outside.Came();
            outsideDuring = outsideDuring || outsideLately;
            if (!wasMoved || !outsideDuring) {
                return !wasMoved;
            }
        }
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stays());
    }

    WriteBytes(path, "two\r\n");
    EXPECT_TRUE(moved());
    EXPECT_TRUE(stays());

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
    EXPECT_TRUE(stays());

    // A burst of reports larger than any buffer between two polls.
    for (int i = 0; i < 200; ++i) {
        WriteBytes(folder / ("other" + std::to_string(i)), "x");
    }
    EXPECT_TRUE(moved());
    EXPECT_TRUE(stays());
    WriteBytes(path, "five\r\n");
    EXPECT_TRUE(moved());
}

}  // namespace
}  // namespace platform
