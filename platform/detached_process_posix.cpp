#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// In the forked child: starts the grandchild and leaves at once, so that the
// program is nobody's child here and none has to wait for it.
[[noreturn]] void RunIntermediate(int pipe, const char* file, char* const* argv,
                                  const char* workingFolder) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::setsid();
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
    ::_exit(0);
}

}  // namespace

bool StartDetachedProcess(const std::vector<std::string>& arguments,
                          const std::string& workingFolder) {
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
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        RunIntermediate(pipe[1], file.c_str(), argv.data(), workingFolder.c_str());
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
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
    return got == 0;
}

}  // namespace platform
