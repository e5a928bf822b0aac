/*
 * Checks the matching of one part against one row, then the verdict over several rows and parts.
 * Both tests build their match lists from UTF-16 literals turned into code page 932, the form the
 * matching code reads.
 */
#include "diagnosis/address_match.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "text/cp932.h"

namespace velkoria {
namespace {

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

struct Row {
    std::u16string prefecture, city, town;
};

// The match lists of a lookup that found `rows`.
MatchLists Found(std::initializer_list<Row> rows) {
    // The three lists grow together, so one row number picks the prefecture, city and town that
    // belong together.
    MatchLists matches;
    for (const Row& row : rows) {
        matches.MatchPrefectures.push_back(Ansi(row.prefecture));
        matches.MatchCities.push_back(Ansi(row.city));
        matches.MatchTowns.push_back(Ansi(row.town));
    }
    matches.MatchCount = static_cast<std::int32_t>(rows.size());
    return matches;
}

// Searches start one byte after the start of the previous find, so a city
// may overlap the prefecture and a town the city.
TEST(MatchWidenedPart, MatchesMayOverlap) {
    const MatchLists matches = Found({{u"京都", u"都千", u"千代"}});
    EXPECT_EQ(MatchWidenedPart(matches, Ansi(u"京都千代"), kNothingFound, 0), kTownFound);
    // 都千 is not in the text, so the prefecture's stage is what remains.
    EXPECT_EQ(MatchWidenedPart(matches, Ansi(u"京都"), kNothingFound, 0), kPrefectureFound);
    EXPECT_EQ(MatchWidenedPart(matches, Ansi(u"都千"), kPrefectureFound, 0), kCityFound);
    // A part that starts at the city stage is searched for the town alone, from its first byte.
    EXPECT_EQ(MatchWidenedPart(matches, Ansi(u"千代"), kCityFound, 0), kTownFound);
}

// Runs whole records through JudgeAddress. In the first case the second row would give Ok, but the
// first already ends the search with OkExceptPart. In the case with an empty third part, the city
// stage reached in the second part lasts until the fourth brings the town.
TEST(JudgeAddress, TheFirstRowThatReachesTheTownDecides) {
    // The lookup gives a town that cannot be specified as "≪町域名の特定不可≫".
    const MatchLists minato =
        Found({{u"東京都", u"港区", u"≪町域名の特定不可≫"}, {u"東京都", u"港区", u"芝公園"}});
    const MatchLists shiba = Found({{u"東京都", u"港区", u"芝公園"}});
    const MatchLists none = Found({});
    struct Case {
        const char* name;
        // Held by reference, so the lists above must outlive the table.
        const MatchLists& matches;
        // Parts a case leaves out are empty strings, which JudgeRows passes over.
        std::array<std::u16string, 4> parts;
        MatchLevel level;
        Verdict verdict;
    };
    const Case cases[] = {
        {"unspecifiable first",
         minato,
         {u"東京都港区芝公園４"},
         MatchLevel::All,
         Verdict::OkExceptPart},
        {"town found", shiba, {u"東京都港区芝公園４"}, MatchLevel::All, Verdict::Ok},
        {"parts carry the stage",
         shiba,
         {u"東京都", u"港区", u"", u"芝公園"},
         MatchLevel::All,
         Verdict::Ok},
        {"another town", shiba, {u"東京都港区芝浦"}, MatchLevel::All, Verdict::Mismatch},
        {"prefecture left out", shiba, {u"港区芝公園"}, MatchLevel::All, Verdict::Mismatch},
        {"prefecture forgiven", shiba, {u"港区芝公園"}, MatchLevel::SkipPrefecture, Verdict::Ok},
        {"no comparison", shiba, {u"大阪府"}, MatchLevel::NoMatching, Verdict::Ok},
        {"no rows", none, {u"東京都港区芝公園"}, MatchLevel::All, Verdict::Mismatch},
    };
    for (const Case& c : cases) {
        std::array<std::string, 4> parts;
        for (std::size_t part = 0; part < parts.size(); ++part) {
            parts[part] = Ansi(c.parts[part]);
        }
        // The case's name is printed on failure, since every case shares this line.
        EXPECT_EQ(JudgeAddress(c.matches, parts, c.level), c.verdict) << c.name;
    }
}

}  // namespace
}  // namespace velkoria
