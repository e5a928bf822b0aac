#pragma once

#include <string>

namespace about_file {

// The about box's second line for data of the given day, in the Japanese
// era: "データベース：令和7年6月13日更新版" (UTF-8). The first year of an era
// is 元年. Throws std::invalid_argument for a day that does not exist or
// lies before the Heisei era.
std::string EditionLine(int year, int month, int day);

// The line of the business data's edition, in the same form:
// "事業所データベース：令和7年9月30日更新版" (UTF-8).
std::string BusinessEditionLine(int year, int month, int day);

}  // namespace about_file
