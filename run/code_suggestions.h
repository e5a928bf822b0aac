#pragma once

#include <array>
#include <optional>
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

// What velkoria-check finds for the rows of its export: the column
// "郵便番号の候補" that --suggest adds, and the correction of each row that
// --fix-output writes. A problem row whose cell was made is ranked once for
// both.
class ExportSuggestions {
  public:
    // With `corrections`, Correction follows the Add of every row.
    ExportSuggestions(CheckProgram& engine, bool corrections);

    // The column; it must not outlive this object.
    ExtraColumn CandidatesColumn();

    // The correction of the row the export added last, its fields as the
    // export cut them. Throws as ResultRowCorrection does.
    RowCorrection Correction(const std::vector<std::string_view>& fields);

  private:
    CheckProgram& engine_;
    const bool corrections_;
    // Found with the cell of the row added last, for its Correction.
    std::optional<RowCorrection> pending_;
};

}  // namespace velkoria
