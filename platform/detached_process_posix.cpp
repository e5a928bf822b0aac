#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/detached_process.h"

extern char** environ;

namespace platform {
namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The file to execute, found before forking: only async-signal-safe calls
// may follow a fork in a program with threads.
std::string ProgramFile(const std::string& program) {
    if (program.empty() || program.find('/') != std::string::npos) {
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string_view::npos) {
            return {};
        }
        folders.remove_prefix(end + 1);
    }
}

void Report(int pipe, int error) {
    while (::write(pipe, &error, sizeof error) < 0 && errno == EINTR) {
    }
}

// Where the forked child tells the grandchild's process id, and what it
// waits on before it leaves: until then the id cannot pass to another
// process, so the parent can take hold of the program by it.
struct Watch {
    int pid[2] = {-1, -1};
    int release[2] = {-1, -1};
};

// In the forked child: starts the grandchild and leaves at once, so that the
// program is nobody's child here and none has to wait for it.
[[noreturn]] void RunIntermediate(int pipe, const char* file, char* const* argv,
                                  const char* workingFolder, const Watch* watch) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::setsid();
    if (watch != nullptr) {
        // The parent's end alone holds the release back.
        ::close(watch->release[1]);
        ::close(watch->pid[0]);
    }
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
        if (*workingFolder != '\0' && ::chdir(workingFolder) != 0) {
            Report(pipe, errno);
            ::_exit(127);
        }
        ::execve(file, argv, environ);
        Report(pipe, errno);
        ::_exit(127);
    }
    if (grandchild < 0) {
        Report(pipe, errno);
    }
    if (watch != nullptr) {
        while (::write(watch->pid[1], &grandchild, sizeof grandchild) < 0 && errno == EINTR) {
        }
        char released;
        while (::read(watch->release[0], &released, 1) < 0 && errno == EINTR) {
        }
    }
    ::_exit(0);
}

// A descriptor that becomes readable once the process has ended, or -1.
int EndDescriptor(pid_t pid) {
    return pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1;
}

std::function<bool()> EndedWatch(int descriptor) {
    if (descriptor < 0) {
        return [] { return false; };
    }
    const std::shared_ptr<int> owned(new int(descriptor), [](int* fd) {
        ::close(*fd);
        delete fd;
    });
    return [owned] {
        struct pollfd ready = {*owned, POLLIN, 0};
        return ::poll(&ready, 1, 0) > 0;
    };
}

void ClosePair(int (&pair)[2]) {
    for (int& fd : pair) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

}  // namespace

bool StartDetachedProcess(const std::vector<std::string>& arguments,
                          const std::string& workingFolder, std::function<bool()>* hasEnded) {
    if (arguments.empty()) {
        return false;
    }
    const std::string file = ProgramFile(arguments.front());
    if (file.empty()) {
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The program's start closes this pipe; a failure writes its reason first.
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return false;
    }
    Watch watch;
    if (hasEnded != nullptr &&
        (::pipe2(watch.pid, O_CLOEXEC) != 0 || ::pipe2(watch.release, O_CLOEXEC) != 0)) {
        ClosePair(watch.pid);
        ClosePair(pipe);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        RunIntermediate(pipe[1], file.c_str(), argv.data(), workingFolder.c_str(),
                        hasEnded != nullptr ? &watch : nullptr);
    }
    ::close(pipe[1]);
    int ended = -1;
    if (hasEnded != nullptr) {
        ::close(watch.pid[1]);
        watch.pid[1] = -1;
        pid_t grandchild = -1;
        ssize_t read;
        do {
            read = ::read(watch.pid[0], &grandchild, sizeof grandchild);
        } while (read < 0 && errno == EINTR);
        if (read == sizeof grandchild) {
            ended = EndDescriptor(grandchild);
        }
        // The child may leave now.
        ClosePair(watch.release);
        ClosePair(watch.pid);
    }
    if (child < 0) {
        ::close(pipe[0]);
        if (ended >= 0) {
            ::close(ended);
        }
        return false;
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(pipe[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipe[0]);
    if (got != 0) {
        if (ended >= 0) {
            ::close(ended);
        }
        return false;
    }
    if (hasEnded != nullptr) {
        *hasEnded = EndedWatch(ended);
    }
    return true;
}

}  // namespace platform
