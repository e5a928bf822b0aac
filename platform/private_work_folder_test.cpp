#include "platform/private_work_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// How a child ends that makes its work folder under `temp` and runs `act`
// with it; one that outlives `act` ends with status 0.
int StatusOfChild(const std::string& temp, const std::function<void(PrivateWorkFolder&)>& act) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("TMPDIR", temp.c_str(), 1);
        PrivateWorkFolder folder;
        act(folder);
        _exit(0);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid ? status : -1;
}

bool EndedBySigterm(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM; }

// Interrupts the child and returns once its watcher is seen in the middle of
// removing a work folder of many files: the interrupt is under way, and the
// process has not ended yet.
void InterruptAndWaitForTheRemoval(PrivateWorkFolder& folder) {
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
}

// An interrupt that is being acted on while the command makes its output
// file must not leave the file behind.
TEST(PrivateWorkFolder, AnInterruptUnderWayWhileTheOutputIsMadeLeavesNoFile) {
    velkoria::test_support::TempFolder temp;
    const std::string output = temp.Path() + "/out.csv";
    const int status = StatusOfChild(temp.Path(), [&](PrivateWorkFolder& folder) {
        InterruptAndWaitForTheRemoval(folder);
        // The interrupt ends the process before this returns.
        folder.CreateOutputFile(output);
    });
    EXPECT_TRUE(EndedBySigterm(status)) << status;
    EXPECT_FALSE(PathExists(output));
}

// After a failed run gave its output file up, another process may make a
// file of that name; an interrupt of the failed command must leave it alone.
TEST(PrivateWorkFolder, AnOutputFileGivenUpIsForgotten) {
    velkoria::test_support::TempFolder temp;
    const std::string output = temp.Path() + "/out.csv";
    const int status = StatusOfChild(temp.Path(), [&](PrivateWorkFolder& folder) {
        folder.DiscardOutputFile(folder.CreateOutputFile(output));
        if (PathExists(output) || !CreateNewFileBytes(output, "another process's")) {
            _exit(3);
        }
        kill(getpid(), SIGTERM);
        for (;;) {
            pause();
        }
    });
    EXPECT_TRUE(EndedBySigterm(status)) << status;
    EXPECT_TRUE(PathExists(output));
}

// Once an interrupt is acted on, the run goes on over a folder that is being
// removed beneath it, and fails for that; its message (or a row judged
// without its postal data) must not reach the caller.
TEST(PrivateWorkFolder, WhatARunSaysWhileAnInterruptIsActedOnReachesNoOne) {
    velkoria::test_support::TempFolder temp;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const int status = StatusOfChild(temp.Path(), [&](PrivateWorkFolder& folder) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        InterruptAndWaitForTheRemoval(folder);
        const std::string said = "said after the interrupt\n";
        if (write(STDOUT_FILENO, said.data(), said.size()) < 0 ||
            write(STDERR_FILENO, said.data(), said.size()) < 0) {
            _exit(4);
        }
        for (;;) {
            pause();
        }
    });
    close(pipeEnds[1]);
    std::string received;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    EXPECT_TRUE(EndedBySigterm(status)) << status;
    EXPECT_EQ(received, "");
}

}  // namespace
}  // namespace platform
