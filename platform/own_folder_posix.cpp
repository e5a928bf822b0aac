/*
 * Tests, makes and removes folders that belong to the effective user.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/own_folder.h"

namespace platform {

bool IsOwnFolder(const std::string& path) {
    struct stat st {};
    // lstat() looks at a link itself, so a link to an own folder fails S_ISDIR.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool CreateOwnFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }

bool RemoveOwnFolder(const std::string& path) {
    if (!IsOwnFolder(path)) {
        return false;
    }
    std::error_code ignored;
    // The error can be dropped because the lstat() below decides the result.
    std::filesystem::remove_all(path, ignored);
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace platform
