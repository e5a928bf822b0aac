#include "tools/window_pictures/scratch_home.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace window_pictures {
namespace {

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// An empty /home that only this process sees: a user namespace in which
// this process keeps its own ids, a mount namespace of its own, and a
// memory file system mounted on /home there. False where the system does
// not allow it (as in many containers).
bool PrivateHomeFolder() {
    const std::string user = std::to_string(::getuid());
    const std::string group = std::to_string(::getgid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", user + " " + user + " 1") &&
           WriteProcFile("/proc/self/gid_map", group + " " + group + " 1") &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("velkoria-pictures", "/home", "tmpfs", 0, "mode=0755") == 0;
}

}  // namespace

ScratchHome::ScratchHome() {
    if (PrivateHomeFolder()) {
        home_ = "/home/user";
    } else {
        std::string pattern = (fs::temp_directory_path() / "velkoria-pictures-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw fs::filesystem_error("no folder for a scratch home", pattern,
                                       std::error_code(errno, std::generic_category()));
        }
        folder_ = pattern;
        home_ = folder_ / "ホーム";
    }
    fs::create_directories(Desktop());
    ::setenv("HOME", home_.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        ::unsetenv(name);
    }
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    ::setenv("LANGUAGE", "ja", 1);
}

ScratchHome::~ScratchHome() {
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

}  // namespace window_pictures
