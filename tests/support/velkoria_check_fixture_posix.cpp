/*
 * Runs the command on Linux. Launch prepares arguments and environment, then forks; the child
 * redirects its output, applies the mounts, limits and ignored signals of the setup, and becomes
 * the command. Wait collects the ended process with its peak memory and reads the output files,
 * while Ended only looks, so that Wait can still collect. MakeReadOnly acts either through the
 * setup of a later Launch or through the folder's mode, which TearDown restores.
 */
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/files.h"
#include "tests/support/velkoria_check_fixture.h"

extern char** environ;

namespace velkoria::test_support {
namespace {

// Only calls that are safe between fork and exec in a process with threads.
[[noreturn]] void FailInChild(const char* what) {
    const char* reason = std::strerror(errno);
    // The 27 is the length of the text without its closing zero. One writev hands over all five
    // parts without building a string, which would allocate memory.
    const struct iovec parts[] = {{const_cast<char*>("cannot set up the command: "), 27},
                                  {const_cast<char*>(what), std::strlen(what)},
                                  {const_cast<char*>(": "), 2},
                                  {const_cast<char*>(reason), std::strlen(reason)},
                                  {const_cast<char*>("\n"), 1}};
    (void)::writev(2, parts, 5);
    ::_exit(126);
}

void Redirect(int fd, const char* path) {
    // O_TRUNC empties what an earlier command left, so Wait reads the output of the latest one.
    const int opened = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened < 0 || ::dup2(opened, fd) < 0) {
        FailInChild(path);
    }
    ::close(opened);
}

}  // namespace

// Negative to match Wait, which gives a signal as minus its number; exit statuses run from 0 to
// 255, so the two cannot be confused.
const int VelkoriaCheck::kInterrupted = -SIGINT;
const int VelkoriaCheck::kKilled = -SIGKILL;

void VelkoriaCheck::TearDown() { UndoReadOnly(); }

// TearDown runs before the TempFolder members are destroyed, so the folders are writable again
// when their content is removed. The list is cleared, so a second call does nothing.
void VelkoriaCheck::UndoReadOnly() {
    for (const std::string& folder : modesToRestore_) {
        ::chmod(folder.c_str(), 0755);
    }
    modesToRestore_.clear();
}

pid_t VelkoriaCheck::Launch(std::vector<std::string> args, const ChildSetup& setup) {
    EXPECT_FALSE(setup.groupOfItsOwn) << "a process group of its own is a Windows setup";
    // Everything the child needs is made before the fork.
    args.insert(args.begin(), VELKORIA_CHECK);
    // These pointers lead into the strings of `args`, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    // A cache folder of the test's own, as the user's is no test's to fill.
    std::vector<std::string> environment = {"TMPDIR=" + setup.temporaryFolder.value_or(temp),
                                            "LANG=C.UTF-8",
                                            "XDG_CACHE_HOME=" + tempParent / "cache"};
    environment.insert(environment.end(), setup.environment.begin(), setup.environment.end());
    // The command gets this list in place of the test's own environment, so the sanitizers'
    // options have to be carried over by name.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const std::string out = setup.standardOutput.value_or(work / "out");
    const std::string err = work / "err";
    const bool ownMounts = !setup.readOnlyFolders.empty() || setup.smallDisk.has_value();

    const pid_t pid = ::fork();
    if (pid != 0) {
        EXPECT_GT(pid, 0);
        return pid;
    }
    // Standard error goes first, so that a failure from the next step on is written to the file
    // that Wait reads. Both files are opened before the mounts, so they stay writable even if
    // their folder becomes read-only.
    Redirect(2, err.c_str());
    Redirect(1, out.c_str());
    if (ownMounts) {
        // Making the mounts private keeps those below from spreading back to the system's own
        // namespace.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            FailInChild("a mount namespace of its own");
        }
        for (const std::string& folder : setup.readOnlyFolders) {
            // A bind mount takes on read-only only when it is mounted again, hence two calls for
            // each folder.
            if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                        nullptr) != 0) {
                FailInChild(folder.c_str());
            }
        }
        if (setup.smallDisk &&
            ::mount("tmpfs", setup.smallDisk->c_str(), "tmpfs", 0, "size=64k") != 0) {
            FailInChild(setup.smallDisk->c_str());
        }
    }
    if (setup.fileSizeLimit) {
        // The hard limit is lowered with the soft one, so an unprivileged command cannot raise it
        // again.
        const struct rlimit limit = {*setup.fileSizeLimit, *setup.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            FailInChild("the file-size limit");
        }
    }
    if (setup.openFileLimit) {
        const struct rlimit limit = {*setup.openFileLimit, *setup.openFileLimit};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            FailInChild("the limit of open files");
        }
    }
    // An ignored signal stays ignored through execve, whereas a handler would be reset.
    for (int signal : setup.ignoredSignals) {
        ::signal(signal, SIG_IGN);
    }
    ::execve(argv[0], argv.data(), envp.data());
    // Reached only when execve failed, as it does not return otherwise.
    FailInChild(argv[0]);
}

VelkoriaCheck::Result VelkoriaCheck::Wait(pid_t pid, std::chrono::seconds patience) {
    int status = 0;
    struct rusage usage {};
    // With WNOHANG, wait4 gives 0 while the command runs and its id once it has ended, which also
    // collects it. A stopped command does not count as ended, so it needs Continue first.
    const bool ended =
        WaitUntil([&] { return ::wait4(pid, &status, WNOHANG, &usage) == pid; }, patience);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &status, 0, &usage);
        ADD_FAILURE() << "the command did not end within " << patience.count() << " s";
    }
    Result result;
    // An exit with 3 gives 3; an end by SIGINT, signal 2, gives -2.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    // The file may be missing when the setup sent standard output elsewhere.
    result.out = platform::PathExists(work / "out") ? ReadBytes(work / "out") : "";
    result.err = ReadBytes(work / "err");
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

void VelkoriaCheck::Interrupt(pid_t pid) { ::kill(pid, SIGINT); }

void VelkoriaCheck::Kill(pid_t pid) { ::kill(pid, SIGKILL); }

bool VelkoriaCheck::Ended(pid_t pid) {
    // waitid also returns 0 when nothing has ended yet; the zeroed si_pid then tells the two cases
    // apart. WNOWAIT leaves the process for Wait to collect.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

bool VelkoriaCheck::Stop(pid_t pid) {
    int status = 0;
    // kill only sends the signal; waitpid with WUNTRACED returns once the command has really
    // stopped, so the test then looks at a process at rest.
    return ::kill(pid, SIGSTOP) == 0 && ::waitpid(pid, &status, WUNTRACED) == pid &&
           WIFSTOPPED(status);
}

void VelkoriaCheck::Continue(pid_t pid) { ::kill(pid, SIGCONT); }

void VelkoriaCheck::MakeReadOnly(const std::string& folder, ChildSetup& setup) {
    if (::geteuid() == 0) {
        // This only fills in the setup, so it takes effect for a command launched with it
        // afterwards.
        setup.readOnlyFolders.push_back(folder);
    } else {
        ::chmod(folder.c_str(), 0555);
        modesToRestore_.push_back(folder);
    }
}

}  // namespace velkoria::test_support
