#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace velkoria::fuzz {

// A folder of the fuzz run's own under the system's temporary folder, made
// once per process and removed at its end. It is never destroyed, so that
// the removal at exit can still name it.
inline const std::string& RunFolder() {
    static const std::string* const folder = [] {
        auto* pattern = new std::string(
            (std::filesystem::temp_directory_path() / "velkoria-fuzz-XXXXXX").string());
        if (mkdtemp(pattern->data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(RunFolder(), ignored);
        });
        return pattern;
    }();
    return *folder;
}

}  // namespace velkoria::fuzz
