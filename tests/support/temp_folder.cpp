/*
 * Gives a test its own randomly named folder, builds native paths below it and removes the folder
 * when the object goes; two helpers write and read whole files as bytes.
 */
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "platform/files.h"
#include "platform/filesystem_path.h"

namespace velkoria::test_support {

TempFolder::TempFolder() {
    std::string temp = platform::NativePath(std::filesystem::temp_directory_path());
    // The system may give this path with a trailing separator; without the cut, the joined path
    // would hold two in a row.
    if (!temp.empty() && temp.back() == platform::kPathSeparator) {
        temp.pop_back();
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const std::string folder = temp + platform::kPathSeparator + "velkoria-test-" +
                                   std::to_string(random() % 1000000000);
        // A refused name leaves path_ empty, so the loop draws another number.
        if (platform::CreateFolder(folder)) {
            path_ = folder;
        }
    }
    if (path_.empty()) {
        // Since the constructor throws, the destructor does not run, and RemoveFolder never gets
        // an empty path.
        throw std::runtime_error("cannot create a temporary folder");
    }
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
    std::filesystem::create_directories(platform::FilesystemPath(path).parent_path());
    platform::WriteFileBytes(path, bytes);
}

std::string ReadBytes(const std::string& path) { return platform::ReadFileBytes(path); }

}  // namespace velkoria::test_support
