#pragma once

#include <string>

namespace velkoria::test_support {

// Unzips Japan Post's KEN_ALL.CSV into `programFolder`/data. Returns false
// when the official archive is not beside the project.
bool InstallOfficialData(const std::string& programFolder);

// Unzips Japan Post's JIGYOSYO.CSV into `programFolder`/data. Returns false
// when the official archive is not beside the project.
bool InstallOfficialBusinessData(const std::string& programFolder);

// Unzips Japan Post's utf_ken_all.csv into `programFolder`/data, under the
// name KEN_ALL.CSV. Returns false when the official archive is not beside
// the project.
bool InstallOfficialUtf8Data(const std::string& programFolder);

// Skips the calling test when the official archive is missing.
#define VELKORIA_REQUIRE_OFFICIAL_DATA(programFolder)                             \
    do {                                                                          \
        if (!::velkoria::test_support::InstallOfficialData(programFolder)) {      \
            GTEST_SKIP() << "the official ken_all.zip is not beside the project"; \
        }                                                                         \
    } while (0)

// The same for JIGYOSYO.CSV.
#define VELKORIA_REQUIRE_OFFICIAL_BUSINESS_DATA(programFolder)                       \
    do {                                                                             \
        if (!::velkoria::test_support::InstallOfficialBusinessData(programFolder)) { \
            GTEST_SKIP() << "the official jigyosyo.zip is not beside the project";   \
        }                                                                            \
    } while (0)

}  // namespace velkoria::test_support
