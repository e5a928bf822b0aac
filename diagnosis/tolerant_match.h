#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/verdict.h"
#include "options/options_file.h"
#include "postal/postal_lookup.h"

// Matching that forgives how people write addresses: the address and the
// reference are compared folded (text::FoldNotation), a city may stand
// without its district, and Japan Post's instruction texts in place of a
// town mean what they say. The stages are those of the literal matching, so
// a record that matches only this way gets the verdict it would have had,
// written as Japan Post writes it.
namespace velkoria {

// An address part, already brought to full width (code page 932), folded.
std::u16string FoldAddressPart(std::string_view widenedPart);

// How far the folded `text` gets against `row` from `stage` (0 to 2).
int MatchFoldedPart(const FoldedMatch& row, std::u16string_view text, int stage);

// The verdict for the folded address parts against every row at `level`.
Verdict JudgeFoldedAddress(const std::vector<FoldedMatch>& rows,
                           const std::array<std::u16string, 4>& foldedParts, MatchLevel level);

}  // namespace velkoria
