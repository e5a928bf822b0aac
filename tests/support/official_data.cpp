#include "tests/support/official_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace velkoria::test_support {
namespace {

// Unzips `entry` of `zip` into `programFolder`/data as `name`.
bool InstallFromZip(const std::filesystem::path& zip, const std::string& entry,
                    const std::string& programFolder, const std::string& name) {
#ifdef _WIN32
    // unzip is a program of Linux; on Windows the tests that need the
    // nationwide data are skipped, and the exports on it are compared with
    // Linux's by hand (README, "Windows").
    (void)zip, (void)entry, (void)programFolder, (void)name;
    return false;
#else
    if (!std::filesystem::exists(zip)) {
        return false;
    }
    const std::filesystem::path data = std::filesystem::path(programFolder) / "data";
    std::filesystem::create_directories(data);
    const std::string command =
        "unzip -o -q '" + zip.string() + "' '" + entry + "' -d '" + data.string() + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "cannot unzip " << zip;
        return false;
    }
    if (entry != name) {
        std::filesystem::rename(data / entry, data / name);
    }
    return true;
#endif
}

}  // namespace

bool InstallOfficialData(const std::string& programFolder) {
    return InstallFromZip(VELKORIA_KEN_ALL_ZIP, "KEN_ALL.CSV", programFolder, "KEN_ALL.CSV");
}

bool InstallOfficialBusinessData(const std::string& programFolder) {
    return InstallFromZip(VELKORIA_JIGYOSYO_ZIP, "JIGYOSYO.CSV", programFolder, "JIGYOSYO.CSV");
}

bool InstallOfficialUtf8Data(const std::string& programFolder) {
    return InstallFromZip(VELKORIA_UTF_KEN_ALL_ZIP, "utf_ken_all.csv", programFolder,
                          "KEN_ALL.CSV");
}

}  // namespace velkoria::test_support
