#include "tests/support/velkoria_check_fixture.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "tests/support/reference_fixture.h"
#include "text/cp932.h"

extern char** environ;

namespace velkoria::testing {
namespace {

// Only calls that are safe between fork and exec in a process with threads.
[[noreturn]] void FailInChild(const char* what) {
    const char* reason = std::strerror(errno);
    const struct iovec parts[] = {{const_cast<char*>("cannot set up the command: "), 27},
                                  {const_cast<char*>(what), std::strlen(what)},
                                  {const_cast<char*>(": "), 2},
                                  {const_cast<char*>(reason), std::strlen(reason)},
                                  {const_cast<char*>("\n"), 1}};
    (void)::writev(2, parts, 5);
    ::_exit(126);
}

void Redirect(int fd, const char* path) {
    const int opened = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened < 0 || ::dup2(opened, fd) < 0) {
        FailInChild(path);
    }
    ::close(opened);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void VelkoriaCheck::SetUp() {
    WriteReferenceFile(program.Path(),
                       {{u"1000001", u"東京都", u"千代田区", u"千代田"},
                        {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
                        {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
                        {u"5300001", u"大阪府", u"大阪市北区", u"梅田"}});
    std::filesystem::create_directory(temp);
}

void VelkoriaCheck::TearDown() { UndoReadOnly(); }

void VelkoriaCheck::UndoReadOnly() {
    for (const std::string& folder : modesToRestore_) {
        ::chmod(folder.c_str(), 0755);
    }
    modesToRestore_.clear();
}

pid_t VelkoriaCheck::Launch(std::vector<std::string> args, const ChildSetup& setup) {
    // Everything the child needs is made before the fork.
    args.insert(args.begin(), VELKORIA_CHECK);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"TMPDIR=" + setup.temporaryFolder.value_or(temp),
                                            "LANG=C.UTF-8"};
    environment.insert(environment.end(), setup.environment.begin(), setup.environment.end());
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
    Redirect(2, err.c_str());
    Redirect(1, out.c_str());
    if (ownMounts) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            FailInChild("a mount namespace of its own");
        }
        for (const std::string& folder : setup.readOnlyFolders) {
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
    for (int signal : setup.ignoredSignals) {
        ::signal(signal, SIG_IGN);
    }
    ::execve(argv[0], argv.data(), envp.data());
    FailInChild(argv[0]);
}

VelkoriaCheck::Result VelkoriaCheck::Wait(pid_t pid, std::chrono::seconds patience) {
    int status = 0;
    struct rusage usage {};
    const bool ended =
        WaitUntil([&] { return ::wait4(pid, &status, WNOHANG, &usage) == pid; }, patience);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &status, 0, &usage);
        ADD_FAILURE() << "the command did not end within " << patience.count() << " s";
    }
    Result result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    result.out = platform::PathExists(work / "out") ? ReadBytes(work / "out") : "";
    result.err = ReadBytes(work / "err");
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

VelkoriaCheck::Result VelkoriaCheck::Run(std::vector<std::string> args, const ChildSetup& setup) {
    Result result = Wait(Launch(std::move(args), setup));
    EXPECT_EQ(WorkFolders(), std::vector<std::string>{}) << "the command left its work folder";
    return result;
}

std::string VelkoriaCheck::Book(const std::u16string& text) {
    const std::string path = work / "book.csv";
    WriteBytes(path, text::ToAnsi(text));
    return path;
}

std::vector<std::string> VelkoriaCheck::WorkFolders() const {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(temp)) {
        if (entry.path().filename().string().starts_with("velkoria-check-")) {
            folders.push_back(entry.path().string());
        }
    }
    return folders;
}

bool VelkoriaCheck::StopWhen(pid_t pid, const std::function<bool()>& reached) {
    auto ended = [pid] {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid;
    };
    // A run under the sanitizers on a busy machine takes its time.
    if (!WaitUntil([&] { return reached() || ended(); }, std::chrono::minutes(2)) || !reached()) {
        return false;
    }
    int status = 0;
    return ::kill(pid, SIGSTOP) == 0 && ::waitpid(pid, &status, WUNTRACED) == pid &&
           WIFSTOPPED(status);
}

bool VelkoriaCheck::StopOnceIndexing(pid_t pid) {
    return StopWhen(pid, [&] {
        for (const std::string& folder : WorkFolders()) {
            std::error_code ignored;
            if (!std::filesystem::is_empty(folder + "/work", ignored) && !ignored) {
                return true;
            }
        }
        return false;
    });
}

void VelkoriaCheck::MakeReadOnly(const std::string& folder, ChildSetup& setup) {
    if (::geteuid() == 0) {
        setup.readOnlyFolders.push_back(folder);
    } else {
        ::chmod(folder.c_str(), 0555);
        modesToRestore_.push_back(folder);
    }
}

}  // namespace velkoria::testing
