#include "platform/filesystem_path.h"

namespace platform {

// UTF-8 is the path's own form on Windows; on Linux std::filesystem takes
// and gives the bytes of a UTF-8 path unchanged, whatever they are.
std::filesystem::path FilesystemPath(std::string_view nativePath) {
    return std::filesystem::path(std::u8string(nativePath.begin(), nativePath.end()));
}

std::string NativePath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace platform
