#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/cache_folder.h"
#include "platform/private_folder_posix.h"

namespace platform {
namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The user's cache folder: $XDG_CACHE_HOME, or .cache in the home folder.
std::string UsersCacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); IsAbsolute(cache)) {
        return cache;
    }
    const char* home = std::getenv("HOME");
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (!IsAbsolute(home) &&
        ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr) {
        home = found->pw_dir;
    }
    return IsAbsolute(home) ? std::string(home) + "/.cache" : std::string();
}

}  // namespace

std::optional<std::string> SystemCacheFolder() {
    const std::string cache = UsersCacheFolder();
    if (cache.empty()) {
        return std::nullopt;
    }
    // The XDG rules make a missing cache folder with mode 0700.
    ::mkdir(cache.c_str(), 0700);
    const std::string own = cache + "/velkoria";
    return MakePrivateFolder(own) ? std::optional(own) : std::nullopt;
}

}  // namespace platform
