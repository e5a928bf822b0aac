#include "platform/private_work_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// An interrupt that is being acted on while the command makes its output
// file must not leave the file behind. The child catches its watcher in the
// middle of removing a work folder of many files, the interrupt under way,
// and only then makes the file.
TEST(PrivateWorkFolder, AnInterruptUnderWayWhileTheOutputIsMadeLeavesNoFile) {
    velkoria::testing::TempFolder temp;
    const std::string output = temp.Path() + "/out.csv";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TMPDIR", temp.Path().c_str(), 1);
        PrivateWorkFolder folder;
        constexpr int kFiles = 5000;
        const auto file = [&](int i) { return folder.Path() + "/f" + std::to_string(i); };
        for (int i = 0; i < kFiles; ++i) {
            CreateNewFileBytes(file(i), "");
        }
        kill(getpid(), SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (bool removing = false; !removing;) {
            for (int i = 0; i < kFiles; i += kFiles / 10) {
                removing = removing || !PathExists(file(i));
            }
            if (std::chrono::steady_clock::now() > deadline) {
                _exit(3);
            }
        }
        folder.CreateOutputFile(output);
        // The interrupt ends the process before this.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_FALSE(PathExists(output));
}

// After a failed run gave its output file up, another process may make a
// file of that name; an interrupt of the failed command must leave it alone.
TEST(PrivateWorkFolder, AnOutputFileGivenUpIsForgotten) {
    velkoria::testing::TempFolder temp;
    const std::string output = temp.Path() + "/out.csv";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TMPDIR", temp.Path().c_str(), 1);
        PrivateWorkFolder folder;
        folder.DiscardOutputFile(folder.CreateOutputFile(output));
        if (PathExists(output) || !CreateNewFileBytes(output, "another process's")) {
            _exit(3);
        }
        kill(getpid(), SIGTERM);
        for (;;) {
            pause();
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(PathExists(output));
}

}  // namespace
}  // namespace platform
