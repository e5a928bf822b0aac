#pragma once

#include <array>
#include <string>

#include "diagnosis/verdict.h"
#include "options/options_file.h"
#include "postal/postal_lookup.h"

namespace velkoria {

// How far an address has got against one reference row.
enum MatchStage {
    kNothingFound = 0,
    kPrefectureFound = 1,
    kCityFound = 2,
    kTownUnspecifiable = 3,
    kTownFound = 4,
};

// MatchAddressPart for a part already brought to full width: how far `text`
// gets against row `row` of the match lists, from `stage` (0 to 2).
int MatchWidenedPart(const MatchLists& matches, const std::string& text, int stage, int row);

// The verdict for the record's address parts, brought to full width, against
// every row of the match lists at `level`.
Verdict JudgeAddress(const MatchLists& matches, const std::array<std::string, 4>& widenedParts,
                     MatchLevel level);

}  // namespace velkoria
