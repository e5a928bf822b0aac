#include "tests/support/official_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace velkoria::testing {

bool InstallOfficialData(const std::string& programFolder) {
    const std::filesystem::path zip = VELKORIA_KEN_ALL_ZIP;
    if (!std::filesystem::exists(zip)) {
        return false;
    }
    const std::filesystem::path data = std::filesystem::path(programFolder) / "data";
    std::filesystem::create_directories(data);
    const std::string command =
        "unzip -o -q '" + zip.string() + "' KEN_ALL.CSV -d '" + data.string() + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "cannot unzip " << zip;
        return false;
    }
    return true;
}

}  // namespace velkoria::testing
