/*
 * Checks the era lines around the days where the name or the count changes, and the days that must
 * be refused.
 */
#include "tools/about_file/edition_line.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace about_file {
namespace {

TEST(EditionLine, NamesTheDayInTheJapaneseEra) {
    struct Case {
        int year, month, day;
        const char* line;
    };
    // 30 April 2019 is still year 31 (2019 - 1989 + 1), and the next day starts a new era at 元.
    const Case cases[] = {
        {2025, 6, 13, "データベース：令和7年6月13日更新版"},
        {2026, 5, 26, "データベース：令和8年5月26日更新版"},
        {2019, 5, 1, "データベース：令和元年5月1日更新版"},
        {2019, 4, 30, "データベース：平成31年4月30日更新版"},
        {1989, 1, 8, "データベース：平成元年1月8日更新版"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditionLine(c.year, c.month, c.day), c.line) << c.year << '-' << c.month;
    }
}

TEST(EditionLine, NamesTheBusinessDataAsSuch) {
    EXPECT_EQ(BusinessEditionLine(2025, 9, 30), "事業所データベース：令和7年9月30日更新版");
    EXPECT_THROW(BusinessEditionLine(2025, 9, 31), std::invalid_argument);
}

TEST(EditionLine, RefusesDaysItCannotName) {
    // 2023 is no leap year, month 13 fails the range check, and 7 January 1989 exists but is one
    // day too early.
    EXPECT_THROW(EditionLine(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(EditionLine(2025, 13, 1), std::invalid_argument);
    EXPECT_THROW(EditionLine(1989, 1, 7), std::invalid_argument);
}

}  // namespace
}  // namespace about_file
