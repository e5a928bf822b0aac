#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "platform/files.h"

namespace velkoria::testing {

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velkoria-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() { platform::RemoveFolder(path_); }

std::string TempFolder::operator/(std::string_view relative) const {
    std::string path = path_ + platform::kPathSeparator;
    for (char c : relative) {
        path.push_back(c == '/' ? platform::kPathSeparator : c);
    }
    return path;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    platform::WriteFileBytes(path, bytes);
}

std::string ReadBytes(const std::string& path) { return platform::ReadFileBytes(path); }

}  // namespace velkoria::testing
