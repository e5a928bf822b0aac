#include <filesystem>

#include "platform/executable.h"
#include "platform/files.h"

namespace platform {

std::string ExecutableFolder() {
    return AnsiPath(std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace platform
