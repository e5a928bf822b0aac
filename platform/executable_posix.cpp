/*
 * Resolves Linux's /proc/self/exe link; a failure to read it throws filesystem_error.
 */
#include <filesystem>

#include "platform/executable.h"

namespace platform {

std::string ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

}  // namespace platform
