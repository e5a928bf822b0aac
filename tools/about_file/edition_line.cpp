/*
 * Puts a Gregorian date into the Japanese era for the about box. EraDate checks the day, finds its
 * era and counts the year; the two public functions add their label and let its
 * std::invalid_argument pass through.
 */
#include "tools/about_file/edition_line.h"

#include <chrono>
#include <stdexcept>

namespace about_file {
namespace {

struct Era {
    std::chrono::year_month_day start;
    const char* name;
};

// Newest first.
constexpr Era kEras[] = {
    {std::chrono::year(2019) / 5 / 1, "令和"},
    {std::chrono::year(1989) / 1 / 8, "平成"},
};

// "令和7年6月13日" (UTF-8).
std::string EraDate(int year, int month, int day) {
    // Must come before the chrono values are built: they hold only small numbers, so a month of
    // 257 might otherwise turn into a valid one.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        throw std::invalid_argument("no such day");
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Catches days within the ranges above that do not exist, such as 30 February.
    if (!date.ok()) {
        throw std::invalid_argument("no such day");
    }
    for (const auto& era : kEras) {
        if (date >= era.start) {
            // The era's first calendar year counts as 1, so 2025 gives 2025 - 2019 + 1 = 7.
            const int eraYear = year - static_cast<int>(era.start.year()) + 1;
            return std::string(era.name) +
                   (eraYear == 1 ? std::string("元") : std::to_string(eraYear)) + "年" +
                   std::to_string(month) + "月" + std::to_string(day) + "日";
        }
    }
    throw std::invalid_argument("a day before the Heisei era");
}

}  // namespace

std::string EditionLine(int year, int month, int day) {
    return "データベース：" + EraDate(year, month, day) + "更新版";
}

std::string BusinessEditionLine(int year, int month, int day) {
    return "事業所データベース：" + EraDate(year, month, day) + "更新版";
}

}  // namespace about_file
