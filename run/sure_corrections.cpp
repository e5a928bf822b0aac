/*
 * Goes through a run's rows in order, looks for a correction for those with a conversion error or
 * a mismatch, and sorts the answers into sure codes and three counts. The split buffers live
 * outside the visit, so the rows share their storage.
 */
#include "run/sure_corrections.h"

#include <string_view>

#include "input/comma_text.h"
#include "run/code_suggestions.h"
#include "run/export_text.h"
#include "run/result_rows.h"

namespace velkoria {

SureCorrections FindSureCorrections(CheckProgram& engine, const ResultRows& rows) {
    using Kind = RowCorrection::Kind;
    SureCorrections found;
    std::vector<std::string_view> fields;
    std::string unquoted;
    std::size_t row = 0;
    rows.ForEach([&](std::string_view text, Verdict verdict) {
        // Counted before the filter, so that skipped rows count too: if row 0 is fine and row 1
        // has a sure code, the pair holds 1.
        const std::size_t current = row++;
        if (!ExportIncludes(ExportChoice::ConversionErrorOrMismatch, verdict)) {
            return;
        }
        // Split in full, since the row's later cells, the verdict among them, are fields as well.
        SplitCommaText(text, fields, unquoted);
        RowCorrection correction = ResultRowCorrection(engine, fields);
        switch (correction.kind) {
            case Kind::Sure:
                found.codes.emplace_back(current, std::move(correction.code));
                break;
            case Kind::CodeIsRight:
                ++found.codeIsRight;
                break;
            case Kind::SeveralCandidates:
                ++found.several;
                break;
            case Kind::NoCandidate:
                ++found.none;
                break;
            // Adds to no count, so the totals can be less than the rows examined.
            case Kind::NotAProblem:
                break;
        }
    });
    return found;
}

}  // namespace velkoria
