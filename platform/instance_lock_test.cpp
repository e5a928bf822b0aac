#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/detached_process.h"
#include "platform/hooks.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using Result = InstanceLock::Result;

struct Scene {
    velkoria::testing::TempFolder folder;
    ScopedHooks hooks{
        {.temporaryFolder = [this] { return std::optional<std::string>(folder.Path() + "/"); }}};
};

TEST(InstanceLock, HasOneHolderAtATime) {
    Scene scene;
    InstanceLock first;
    InstanceLock second;
    EXPECT_EQ(first.Take("Velkoria"), Result::Taken);
    EXPECT_EQ(second.Take("Velkoria"), Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Take("Other"), Result::Taken) << "another name is another lock";
    first.Release();
    EXPECT_EQ(second.Take("Velkoria"), Result::Taken);
}

TEST(InstanceLock, IsFreedWhenItsHolderIsKilled) {
    Scene scene;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        InstanceLock lock;
        const char taken = lock.Take("Velkoria") == Result::Taken ? '1' : '0';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, '1');
    InstanceLock lock;
    EXPECT_EQ(lock.Take("Velkoria"), Result::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(lock.Take("Velkoria"), Result::Taken);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(InstanceLock, IsNotInheritedByStartedPrograms) {
    Scene scene;
    InstanceLock lock;
    ASSERT_EQ(lock.Take("Velkoria"), Result::Taken);
    ASSERT_TRUE(StartDetachedProcess({"sleep", "3"}, {}));
    lock.Release();
    EXPECT_EQ(lock.Take("Velkoria"), Result::Taken);
}

TEST(InstanceLock, FailsWithoutATemporaryFolder) {
    ScopedHooks none({.temporaryFolder = [] { return std::optional<std::string>(); }});
    InstanceLock lock;
    EXPECT_EQ(lock.Take("Velkoria"), Result::Failed);
    EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace platform
