#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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

// The folder itself, not a link to one, of this user, closed to everyone else.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && OwnedByUser(st) && (st.st_mode & 077) == 0;
}

std::string WithSeparator(const std::string& path) { return path + kPathSeparator; }

}  // namespace

std::optional<std::string> SystemTemporaryFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && IsRuntimeFolder(runtime)) {
        return WithSeparator(runtime);
    }
    const char* shared = std::getenv("TMPDIR");
    if (shared == nullptr || shared[0] != '/') {
        shared = "/tmp";
    }
    const std::string own = std::string(shared) + "/velkoria-" + std::to_string(::geteuid());
    ::mkdir(own.c_str(), 0700);
    if (!IsPrivateFolder(own)) {
        return std::nullopt;
    }
    return WithSeparator(own);
}

}  // namespace platform
