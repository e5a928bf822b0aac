/*
 * Spawns a child whose standard output is a pipe, reads that pipe until it closes, and then
 * collects the exit status. Reading has to come first: a child that writes more than the pipe
 * holds would block, and a wait for it would never end. The text is handed out only after an exit
 * with status 0.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor_posix.h"
#include "platform/program_output.h"

extern char** environ;

namespace platform {
namespace {

// The child's standard input and error are /dev/null, its output the pipe.
std::optional<pid_t> Spawn(const std::vector<std::string>& arguments, int output) {
    // The pointers borrow the strings of `arguments`, which outlive the spawn; a null pointer must
    // end the list.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        return std::nullopt;
    }
    pid_t child = -1;
    // dup2 gives the child a descriptor 1 without close-on-exec, while the pipe's original ends
    // close when the program starts.
    const bool ready =
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
        ::posix_spawn_file_actions_adddup2(&actions, output, 1) == 0 &&
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    const bool started =
        ready && ::posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return started ? std::optional<pid_t>(child) : std::nullopt;
}

}  // namespace

std::optional<std::string> ProgramOutput(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);
    const std::optional<pid_t> child = Spawn(arguments, writing.get());
    // This copy must go before the reading, or the pipe would never report its end.
    writing.Close();
    if (!child) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(reading.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    while (::waitpid(*child, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    // A child that prints "partial" and exits with 3 gives nothing, as does one ended by a signal.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace platform
