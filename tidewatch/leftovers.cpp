/*
 * Clears abandoned folders from beside the program folder. Each entry there is matched by name to
 * the mark it should carry, then has to pass the ownership, lock and mark tests in turn before it
 * is removed.
 */
#include "tidewatch/leftovers.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/own_folder.h"
#include "tidewatch/edition_install.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;

// symlink_status does not follow links, so a link in the mark's place does not count; nor does a
// missing file.
bool IsRegularFile(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() == fs::file_type::regular;
}

// The mark that a checker leaves in a folder of this name, if any.
const char* MarkOf(const std::string& name) {
    if (name.starts_with(kStagingPrefix)) {
        return kStagingMark;
    }
    if (name.starts_with(kEditionPrefix)) {
        return kUnfinishedMark;
    }
    return nullptr;
}

}  // namespace

void RemoveLeftovers(const std::string& programFolder) {
    const fs::path program(programFolder);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(program.parent_path(), error)) {
        const fs::path folder = entry.path();
        const char* mark = MarkOf(folder.filename().string());
        if (mark == nullptr || folder == program || !platform::IsOwnFolder(folder.string())) {
            continue;
        }
        // The lock is taken before the mark is looked at and held until the removal is done, so no
        // other checker can take the folder in between.
        const std::unique_ptr<platform::FolderLock> lock = platform::FolderLock::Take(folder);
        if (lock && IsRegularFile(folder / mark)) {
            platform::RemoveFolder(folder.string());
        }
    }
}

}  // namespace tidewatch
