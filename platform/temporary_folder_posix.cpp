#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/cache_folder.h"
#include "platform/files.h"
#include "platform/private_folder_posix.h"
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

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string WithSeparator(const std::string& path) { return path + kPathSeparator; }

}  // namespace

std::optional<std::string> SystemTemporaryFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsAbsolute(runtime) && IsRuntimeFolder(runtime)) {
        return WithSeparator(runtime);
    }
    // The user's own folder in the home folder, where no other user can make
    // anything first.
    if (const std::optional<std::string> home = SystemCacheFolder()) {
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
