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

// The stage a record starts from at `level`.
int StartStage(MatchLevel level);

// How far `text`, an address part already brought to full width, gets
// against row `row` of the match lists, from `stage` (0 to 2).
int MatchWidenedPart(const MatchLists& matches, const std::string& text, int stage, int row);

// The verdict for the record's address parts, brought to full width, against
// every row of the match lists at `level`.
Verdict JudgeAddress(const MatchLists& matches, const std::array<std::string, 4>& widenedParts,
                     MatchLevel level);

// The verdict over `rowCount` rows: each row from the level's start stage,
// the stage carried from one non-empty part to the next (parts after the
// first only while the town is still open), `matchPart(part, stage, row)`
// giving the next stage; the first row that gets to the town decides.
template <typename Part, typename MatchPart>
Verdict JudgeRows(MatchLevel level, int rowCount, const std::array<Part, 4>& parts,
                  MatchPart matchPart) {
    int stage = StartStage(level);
    if (stage != kTownFound) {
        for (int row = 0; row < rowCount; ++row) {
            stage = StartStage(level);
            for (size_t part = 0; part < parts.size(); ++part) {
                if (parts[part].empty() || (part > 0 && stage >= kTownUnspecifiable)) {
                    continue;
                }
                stage = matchPart(parts[part], stage, row);
            }
            if (stage >= kTownUnspecifiable) {
                break;
            }
        }
    }
    return stage == kTownFound           ? Verdict::Ok
           : stage == kTownUnspecifiable ? Verdict::OkExceptPart
                                         : Verdict::Mismatch;
}

}  // namespace velkoria
