#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/abandoned_replacements.h"

namespace platform {

// One of another user's counts: the signal is refused, not the id.
bool ProcessRuns(std::uint32_t id) {
    return id > static_cast<std::uint32_t>(INT32_MAX) || ::kill(static_cast<pid_t>(id), 0) == 0 ||
           errno != ESRCH;
}

void RemoveAbandonedFile(const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
        ::unlink(file.c_str());
    }
}

}  // namespace platform
