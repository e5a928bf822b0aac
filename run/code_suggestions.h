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

// What a corrected copy of the book does with one result row: the code to
// write into its record, or why it keeps the one it has.
struct RowCorrection {
    enum class Kind {
        NotAProblem,  // judged neither "住所変換エラー！" nor "住所アンマッチ！"
        Sure,         // `code` goes into the record
        CodeIsRight,  // the sure code is the record's own: its address is wrong
        SeveralCandidates,  // candidates, but none sure enough to write
        NoCandidate,        // nothing matches the address
    };
    Kind kind = Kind::NotAProblem;
    std::string code{};  // seven digits, when sure

    bool operator==(const RowCorrection&) const = default;
};

// The correction of a result row, its fields as SplitCommaText cuts it.
// Throws platform::Exception when the reverse index cannot be built.
RowCorrection ResultRowCorrection(CheckProgram& engine,
                                  const std::vector<std::string_view>& fields);

// "NNN-NNNN" for a code of seven digits; any other code as it is.
std::string DashedPostalCode(std::string_view code);

// The candidates in one cell: "NNN-NNNN" + " " + reference address each,
// joined by "／".
std::string CandidatesCell(const std::vector<PostalCodeCandidate>& candidates);

// The column "郵便番号の候補" that velkoria-check --suggest adds to its export.
ExtraColumn CandidatesColumn(CheckProgram& engine);

}  // namespace velkoria
