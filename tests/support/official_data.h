#pragma once

#include <string>

namespace velkoria::testing {

// Unzips Japan Post's KEN_ALL.CSV into `programFolder`/data. Returns false
// when the official archive is not beside the project.
bool InstallOfficialData(const std::string& programFolder);

// Skips the calling test when the official archive is missing.
#define VELKORIA_REQUIRE_OFFICIAL_DATA(programFolder)                             \
    do {                                                                          \
        if (!::velkoria::testing::InstallOfficialData(programFolder)) {           \
            GTEST_SKIP() << "the official ken_all.zip is not beside the project"; \
        }                                                                         \
    } while (0)

}  // namespace velkoria::testing
