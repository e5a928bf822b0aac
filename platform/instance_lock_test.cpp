/*
 * Checks that InstanceLock has one holder at a time, that the system frees it when the holder is
 * killed, and that it fails without a temporary folder on Linux. The kill tests need a second
 * process: a forked child on Linux, and on Windows this same test program started again to run one
 * disabled test. In both, the holder first reports that it has the lock, and the test waits for
 * that before it tries the lock itself.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/files.h"
#include "platform/hooks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

#ifdef _WIN32
#include "platform/wide_text_win.h"
#include "tests/support/scoped_environment.h"
#else
#include "platform/detached_process.h"
#endif

namespace platform {
namespace {

using Result = InstanceLock::Result;

// A name of the tests' own: on Windows every lock of the session shares one
// namespace, and other tests take "Velkoria".
constexpr char kName[] = "VelkoriaInstanceLockTest";

// Sends the temporary folder to one of the test's own. The folder is declared first, so it is
// there before the hook that uses it and goes after it.
struct Scene {
    velkoria::test_support::TempFolder folder;
    ScopedHooks hooks{
        {.temporaryFolder = [this] { return std::optional<std::string>(folder.Path() + "/"); }}};
};

TEST(InstanceLock, HasOneHolderAtATime) {
    Scene scene;
    InstanceLock first;
    InstanceLock second;
    EXPECT_EQ(first.Take(kName), Result::Taken);
    // Two objects in one process conflict just as two processes do: flock belongs to each separate
    // open of the file, and on Windows the name exists already.
    EXPECT_EQ(second.Take(kName), Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Take("Other"), Result::Taken) << "another name is another lock";
    first.Release();
    EXPECT_EQ(second.Take(kName), Result::Taken);
}

#ifndef _WIN32
TEST(InstanceLock, IsFreedWhenItsHolderIsKilled) {
    Scene scene;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    // The child stays in pause until SIGKILL ends it, so no destructor releases the lock and only
    // the kernel can.
    if (holder == 0) {
        InstanceLock lock;
        const char taken = lock.Take(kName) == Result::Taken ? '1' : '0';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    // Blocks until the child has tried to take the lock.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, '1');
    InstanceLock lock;
    EXPECT_EQ(lock.Take(kName), Result::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The child has been waited for, so its descriptor is closed by now; kill alone does not wait
    // for that.
    EXPECT_EQ(lock.Take(kName), Result::Taken);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(InstanceLock, IsNotInheritedByStartedPrograms) {
    Scene scene;
    InstanceLock lock;
    ASSERT_EQ(lock.Take(kName), Result::Taken);
    // The sleeping program outlives the release below. Had it inherited the descriptor, its copy
    // would keep the lock held and the second Take would fail.
    ASSERT_TRUE(StartDetachedProcess({"sleep", "3"}, {}));
    lock.Release();
    EXPECT_EQ(lock.Take(kName), Result::Taken);
}

TEST(InstanceLock, FailsWithoutATemporaryFolder) {
    // This hook is set and returns nothing, whereas an empty hook would leave the default folder
    // in force.
    ScopedHooks none({.temporaryFolder = [] { return std::optional<std::string>(); }});
    InstanceLock lock;
    EXPECT_EQ(lock.Take(kName), Result::Failed);
    EXPECT_FALSE(lock.Held());
}

#else
// Run by the test below in a process of its own: takes the lock, says so in
// the file that VELKORIA_LOCK_TAKEN names, and waits to be ended.
TEST(InstanceLock, DISABLED_HolderForAnotherTest) {
    InstanceLock lock;
    ASSERT_EQ(lock.Take(kName), Result::Taken);
    velkoria::test_support::WriteBytes(platform::Utf8Text(::_wgetenv(L"VELKORIA_LOCK_TAKEN")),
                                       "taken");
    ::Sleep(INFINITE);
}

TEST(InstanceLock, IsFreedWhenItsHolderIsKilled) {
    Scene scene;
    const std::string taken = scene.folder / "taken";
    // Set before the process is started, because the child gets its copy of the environment then.
    velkoria::test_support::ScopedEnvironment said("VELKORIA_LOCK_TAKEN", taken);
    wchar_t self[MAX_PATH];
    ASSERT_NE(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    // Quoted because the path may hold spaces. The flag is needed because GoogleTest skips tests
    // whose names start with DISABLED_.
    std::wstring line = std::wstring(L"\"") + self +
                        L"\" --gtest_also_run_disabled_tests"
                        L" --gtest_filter=InstanceLock.DISABLED_HolderForAnotherTest";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION holder{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &holder));
    ::CloseHandle(holder.hThread);
    // The holder writes the file only after its Take succeeded, so the file's presence means that
    // the lock is held.
    ASSERT_TRUE(velkoria::test_support::WaitUntil([&] { return PathExists(taken); }));
    InstanceLock lock;
    EXPECT_EQ(lock.Take(kName), Result::HeldElsewhere);
    ::TerminateProcess(holder.hProcess, 9);
    ::WaitForSingleObject(holder.hProcess, INFINITE);
    ::CloseHandle(holder.hProcess);
    EXPECT_EQ(lock.Take(kName), Result::Taken);
}
#endif

}  // namespace
}  // namespace platform
