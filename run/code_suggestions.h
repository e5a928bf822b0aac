#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/postal_code_candidates.h"
#include "run/export_text.h"

// The right code for a wrong record: the candidates of a result row, as the
// batch command writes them and the result window lists them. All text is
// code page 932.
namespace velkoria {

class CheckProgram;

// The address parts of a result row: its cells 4 to 7.
std::array<std::string, 4> ResultRowAddressParts(const std::vector<std::string>& fields);

// The candidates for a result row whose verdict is "住所変換エラー！" or
// "住所アンマッチ！"; none for the other verdicts. Throws platform::Exception
// when the reverse index cannot be built.
std::vector<PostalCodeCandidate> ResultRowCandidates(CheckProgram& engine,
                                                     const std::vector<std::string>& fields);

// "NNN-NNNN" for a code of seven digits; any other code as it is.
std::string DashedPostalCode(std::string_view code);

// The candidates in one cell: "NNN-NNNN" + " " + reference address each,
// joined by "／".
std::string CandidatesCell(const std::vector<PostalCodeCandidate>& candidates);

// The column "郵便番号の候補" that velkoria-check --suggest adds to its export.
ExtraColumn CandidatesColumn(CheckProgram& engine);

}  // namespace velkoria
