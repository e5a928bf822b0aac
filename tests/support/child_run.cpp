/*
 * Forks a child that sends its result through a pipe, while the parent reads to the end and then
 * collects the exit status. The parent must close its own write end first, or the read would never
 * see the end.
 */
#include "tests/support/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace velkoria::test_support {

std::string RunInChild(const std::function<void()>& setUp,
                       const std::function<std::string()>& attempt) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return "(child failed)";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        setUp();
        const std::string result = attempt();
        size_t written = 0;
        while (written < result.size()) {
            const ssize_t put = ::write(pipe[1], result.data() + written, result.size() - written);
            if (put <= 0) {
                ::_exit(1);
            }
            written += static_cast<size_t>(put);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    // Reading comes before waitpid: a child with more output than the pipe holds would otherwise
    // block in write while the parent waits for it.
    std::string result;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        result.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Text already read is dropped if the child was killed or left with another status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "(child failed)";
}

}  // namespace velkoria::test_support
