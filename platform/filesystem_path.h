#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// std::filesystem's paths and paths in the system's own form
// (platform/path_text.h). On Windows std::filesystem reads a std::string as
// the ANSI code page, whereas the system's own form there is UTF-8: through
// these, a path keeps every character on both systems.
namespace platform {

std::filesystem::path FilesystemPath(std::string_view nativePath);
std::string NativePath(const std::filesystem::path& path);

}  // namespace platform
