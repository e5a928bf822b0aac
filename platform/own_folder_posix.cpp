#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/own_folder.h"

namespace platform {

bool IsOwnFolder(const std::string& ansiPath) {
    struct stat st {};
    return ::lstat(NativePath(ansiPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid();
}

bool CreateOwnFolder(const std::string& ansiPath) {
    return ::mkdir(NativePath(ansiPath).c_str(), 0700) == 0;
}

bool RemoveOwnFolder(const std::string& ansiPath) {
    if (!IsOwnFolder(ansiPath)) {
        return false;
    }
    const std::filesystem::path native = NativePath(ansiPath);
    std::error_code ignored;
    std::filesystem::remove_all(native, ignored);
    struct stat st {};
    return ::lstat(native.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace platform
