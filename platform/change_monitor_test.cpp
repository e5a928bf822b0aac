#include "platform/change_monitor.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/filesystem_path.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

#ifdef _WIN32
#include "platform/wide_text_win.h"
#endif

namespace platform {
namespace {

using velkoria::test_support::TempFolder;
using velkoria::test_support::WaitUntil;
using velkoria::test_support::WriteBytes;

// Changes in the folders above a test's own, which the monitor follows too
// and rightly reports: other programs, and the tests running beside this one,
// make and remove their folders in the system's temporary folder.
#ifndef _WIN32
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

// Writes "four" into the file from a program of its own.
bool WriteFromAnotherProgram(const std::string& path) {
    const std::string command = "echo four > '" + path + "'";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    int status = -1;
    return posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) == 0 &&
           waitpid(pid, &status, 0) == pid && status == 0;
}
#else
class OutsideChanges {
  public:
    explicit OutsideChanges(const std::string& ownFolder) {
        constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                   FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                   FILE_NOTIFY_CHANGE_LAST_WRITE;
        for (std::filesystem::path folder =
                 std::filesystem::absolute(FilesystemPath(ownFolder)).parent_path();
             ; folder = folder.parent_path()) {
            const HANDLE watch = ::FindFirstChangeNotificationW(folder.c_str(), FALSE, kChanges);
            failed_ = failed_ || watch == INVALID_HANDLE_VALUE;
            if (watch != INVALID_HANDLE_VALUE) {
                watches_.push_back(watch);
            }
            if (folder == folder.root_path()) {
                break;
            }
        }
    }
    ~OutsideChanges() {
        for (const HANDLE watch : watches_) {
            ::FindCloseChangeNotification(watch);
        }
    }
    OutsideChanges(const OutsideChanges&) = delete;
    OutsideChanges& operator=(const OutsideChanges&) = delete;

    // Whether any came in since the last call (or a watch failed).
    bool Came() {
        bool came = failed_;
        for (const HANDLE watch : watches_) {
            while (::WaitForSingleObject(watch, 0) == WAIT_OBJECT_0) {
                came = true;
                ::FindNextChangeNotification(watch);
            }
        }
        return came;
    }

  private:
    std::vector<HANDLE> watches_;
    bool failed_ = false;
};

// Writes "four" into the file from a program of its own.
bool WriteFromAnotherProgram(const std::string& path) {
    return ::_wsystem((L"echo four> \"" + WideText(path) + L"\"").c_str()) == 0;
}
#endif

// Nothing reported leaves the generation alone, which is what lets a lookup
// go on trusting what it read; a change by this thread, by another thread
// or by another program moves it by the next poll once the writer is done.
// Where the reports come late (Wine), a change moves it in time, and whether
// it stays cannot be told: a report may still be on its way.
TEST(ChangeMonitor, MovesOnForEveryWriterAndOnlyThen) {
    const bool prompt = ChangeMonitor::ReportsArePrompt();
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
    auto movedAtOnce = [&] {
        changes.Poll();
        const bool different = changes.Generation() != generation;
        generation = changes.Generation();
        return different;
    };
    auto moved = [&] { return prompt ? movedAtOnce() : WaitUntil(movedAtOnce); };
    // A step with nothing followed changed by the test: the generation stays.
    // When something outside changed meanwhile, the step tells nothing and is
    // taken again. A change seen outside just after one step's poll may be
    // reported by the next poll, so it counts for that step too.
    bool outsideLately = outside.Came();
    auto stays = [&] {
        for (int attempt = 0; attempt < 100; ++attempt) {
            bool outsideDuring = outsideLately || outside.Came();
            const bool wasMoved = movedAtOnce();
            outsideLately = outside.Came();
            outsideDuring = outsideDuring || outsideLately;
            if (!wasMoved || !outsideDuring) {
                return !wasMoved;
            }
        }
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(!prompt || stays());
    }

    WriteBytes(path, "two\r\n");
    EXPECT_TRUE(moved());
    EXPECT_TRUE(!prompt || stays());

    std::thread writer([&] { WriteBytes(path, "three\r\n"); });
    writer.join();
    EXPECT_TRUE(moved());

    ASSERT_TRUE(WriteFromAnotherProgram(path));
    EXPECT_TRUE(moved());
    EXPECT_TRUE(!prompt || stays());

    // A burst of reports larger than any buffer between two polls.
    for (int i = 0; i < 200; ++i) {
        WriteBytes(folder / ("other" + std::to_string(i)), "x");
    }
    EXPECT_TRUE(moved());
    EXPECT_TRUE(!prompt || stays());
    WriteBytes(path, "five\r\n");
    EXPECT_TRUE(moved());
}

}  // namespace
}  // namespace platform
