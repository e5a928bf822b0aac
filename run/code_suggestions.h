#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/postal_code_candidates.h"
#include "diagnosis/verdict.h"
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

// The correction of a result row, its fields as SplitCommaText cuts it, as
// the result window finds it row by row. Throws platform::Exception when the
// reverse index cannot be built.
RowCorrection ResultRowCorrection(CheckProgram& engine,
                                  const std::vector<std::string_view>& fields);

// "NNN-NNNN" for a code of seven digits; any other code as it is.
std::string DashedPostalCode(std::string_view code);

// The candidates in one cell: "NNN-NNNN" + " " + reference address each,
// joined by "／".
std::string CandidatesCell(const std::vector<PostalCodeCandidate>& candidates);

// What velkoria-check finds for the rows of its export: the column
// "郵便番号の候補" that --suggest adds, and the correction of each row that
// --fix-output writes, both from one ranking of a problem row. A problem row
// is best prepared ahead of its export, on any thread; what was not prepared
// is found when the export asks for it.
class ExportSuggestions {
  public:
    // With `corrections`, each row's Correction is asked for.
    ExportSuggestions(CheckProgram& engine, bool corrections);

    // Whether a row of this verdict gets candidates and a correction.
    static bool Suggests(Verdict verdict);

    // What a problem row gets, its text as the export takes it, for Take.
    // Runs on several threads at once. Throws platform::Exception when the
    // reverse index cannot be built.
    std::string Prepare(std::string_view row) const;

    // Before each row goes to the export: what Prepare gave for it, or
    // nothing. Take is called before every row or before none.
    void Take(std::string_view prepared);

    // The column; it must not outlive this object.
    ExtraColumn CandidatesColumn();

    // The correction of the row the export added last, its fields as the
    // export cut them. Throws as Prepare does.
    RowCorrection Correction(const std::vector<std::string_view>& fields);

  private:
    struct Found {
        std::string cell;
        RowCorrection correction;
    };

    Found Find(const std::vector<std::string_view>& fields) const;

    CheckProgram& engine_;
    const bool corrections_;
    // Found for the row being exported, until the last that needs it has
    // taken it.
    std::optional<Found> found_;
};

}  // namespace velkoria
