/*
 * Walks one address part through the prefecture, city and town of a reference row and tells how
 * far it got. JudgeAddress passes MatchWidenedPart to JudgeRows as a callback; JudgeRows picks the
 * rows and carries the stage from part to part, so nothing here keeps state. Within a row a stage
 * never goes back.
 */
#include "diagnosis/address_match.h"

#include "postal/reference_address.h"
#include "postal/town_head.h"

namespace velkoria {

int StartStage(MatchLevel level) {
    switch (level) {
        case MatchLevel::All:
            return kNothingFound;
        case MatchLevel::SkipPrefecture:
            return kPrefectureFound;
        case MatchLevel::NoMatching:
            // JudgeRows skips its rows at this start, so the verdict is Ok even when the lookup
            // found none.
            return kTownFound;
    }
    return kNothingFound;
}

int MatchWidenedPart(const MatchLists& matches, const std::string& text, int stage, int row) {
    const auto at = static_cast<size_t>(row);
    const std::string& prefecture = matches.MatchPrefectures[at];
    const std::string& city = matches.MatchCities[at];
    const std::string& town = matches.MatchTowns[at];
    // Each search starts one byte after the start of the previous find, not
    // after its end: the city may overlap the prefecture, the town the city.
    const auto townStep = [&](size_t from) {
        // Such a row has no town to look for, so finding the city is enough.
        if (town == UnspecifiableTown()) {
            return static_cast<int>(kTownUnspecifiable);
        }
        return text.find(TownHead(town), from) != std::string::npos ? static_cast<int>(kTownFound)
                                                                    : stage;
    };
    switch (stage) {
        case kNothingFound: {
            const size_t p = text.find(prefecture);
            if (p == std::string::npos) {
                return stage;
            }
            stage = kPrefectureFound;
            // With 京都 / 都千 / 千代 against 京都千代, the prefecture is at byte 0, the city at 2 and the
            // town at 4.
            const size_t c = text.find(city, p + 1);
            if (c == std::string::npos) {
                return stage;
            }
            stage = kCityFound;
            return townStep(c + 1);
        }
        case kPrefectureFound: {
            const size_t c = text.find(city);
            if (c == std::string::npos) {
                return stage;
            }
            stage = kCityFound;
            return townStep(c + 1);
        }
        case kCityFound:
            // The city was found in an earlier part, so the town may stand anywhere in this one.
            return townStep(0);
    }
    return stage;
}

Verdict JudgeAddress(const MatchLists& matches, const std::array<std::string, 4>& widenedParts,
                     MatchLevel level) {
    return JudgeRows(level, matches.MatchCount, widenedParts,
                     [&](const std::string& part, int stage, int row) {
                         return MatchWidenedPart(matches, part, stage, row);
                     });
}

}  // namespace velkoria
