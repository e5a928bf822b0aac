#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "platform/temporary_folder.h"

namespace platform {
namespace {

bool OwnedByUser(const struct stat& st) { return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid(); }

// A runtime folder that the session set up for this user, as the XDG base
// directory rules describe it.
bool IsRuntimeFolder(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && OwnedByUser(st) && (st.st_mode & 07777) == 0700;
}

// Makes the folder when it is missing and takes it when it is the folder
// itself, not a link to one, of this user, closed to everyone else: one that
// others could enter may hold what they planted.
bool MakePrivateFolder(const std::string& path) {
    ::mkdir(path.c_str(), 0700);
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && OwnedByUser(st) && (st.st_mode & 077) == 0;
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The user's cache folder: $XDG_CACHE_HOME, or .cache in the home folder.
std::string CacheFolder() {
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

// The user's own folder in the home folder, where no other user can make
// anything first; nothing when the home folder cannot hold it.
std::optional<std::string> HomeFolder() {
    const std::string cache = CacheFolder();
    if (cache.empty()) {
        return std::nullopt;
    }
    // The XDG rules make a missing cache folder with mode 0700.
    ::mkdir(cache.c_str(), 0700);
    const std::string own = cache + "/velkoria";
    return MakePrivateFolder(own) ? std::optional(own) : std::nullopt;
}

std::string WithSeparator(const std::string& path) { return path + kPathSeparator; }

}  // namespace

std::optional<std::string> SystemTemporaryFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsAbsolute(runtime) && IsRuntimeFolder(runtime)) {
        return WithSeparator(runtime);
    }
    if (const std::optional<std::string> home = HomeFolder()) {
        return WithSeparator(*home);
    }
    const char* shared = std::getenv("TMPDIR");
    if (!IsAbsolute(shared)) {
        shared = "/tmp";
    }
    const std::string own = std::string(shared) + "/velkoria-" + std::to_string(::geteuid());
    if (!MakePrivateFolder(own)) {
        return std::nullopt;
    }
    return WithSeparator(own);
}

}  // namespace platform
