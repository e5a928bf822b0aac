#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/file_descriptor_posix.h"
#include "platform/files.h"
#include "platform/own_folder.h"
#include "platform/own_link.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The path without "." and ".." parts and without a trailing separator.
fs::path Normal(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

bool IsOwn(int folder, const char* name, mode_t kind) {
    struct stat st {};
    const int found =
        name == nullptr ? ::fstat(folder, &st) : ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW);
    return found == 0 && (st.st_mode & S_IFMT) == kind && st.st_uid == ::geteuid();
}

// Where the link leads, as a path; nothing readable gives an empty path.
fs::path LinkTarget(int folder, const char* name, const fs::path& folderPath) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder, name, text.data(), text.size());
    if (length <= 0 || static_cast<size_t>(length) >= text.size()) {
        return {};
    }
    text.resize(static_cast<size_t>(length));
    const fs::path target(text);
    return Normal(target.is_absolute() ? target : folderPath / target);
}

}  // namespace

bool RedirectOwnLink(const std::string& linkPath, const std::string& fromPath,
                     const std::string& toPath) {
    const fs::path link = Normal(linkPath);
    const fs::path folderPath = link.parent_path();
    const fs::path from = Normal(fromPath);
    const fs::path to = Normal(toPath);
    if (!link.has_filename() || from.parent_path() != folderPath ||
        to.parent_path() != folderPath || !IsOwnFolder(to.string())) {
        return false;
    }
    // The folder itself, never a link to one.
    const FileDescriptor folder(
        ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const std::string name = link.filename().string();
    if (folder.get() < 0 || !IsOwn(folder.get(), nullptr, S_IFDIR) ||
        !IsOwn(folder.get(), name.c_str(), S_IFLNK) ||
        LinkTarget(folder.get(), name.c_str(), folderPath) != from) {
        return false;
    }
    // rename() puts the new link in the old one's place at once, and it
    // replaces the link itself, never what the link leads to.
    const std::string fresh = "." + name + "-" + std::to_string(::getpid());
    if (::symlinkat(to.filename().c_str(), folder.get(), fresh.c_str()) != 0) {
        return false;
    }
    if (::renameat(folder.get(), fresh.c_str(), folder.get(), name.c_str()) != 0) {
        ::unlinkat(folder.get(), fresh.c_str(), 0);
        return false;
    }
    return true;
}

}  // namespace platform
