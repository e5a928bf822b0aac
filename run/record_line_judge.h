#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/address_record.h"
#include "diagnosis/diagnosis.h"
#include "diagnosis/verdict.h"
#include "input/column_mapping.h"

namespace velkoria {

// Judges one record.
using RecordDiagnosis = std::function<Diagnosis(const AddressRecord&)>;

// How the judgement of one record line went.
enum class LineOutcome {
    Judged,           // Row() holds the line's result row
    FormatError,      // the line could not be read: a chosen column beyond its fields
    DiagnosisFailed,  // the diagnosis failed and has reported it
    OutOfMemory,      // memory ran out while the line was judged
};

// Turns one record line into its result row: the line cut by SplitCommaText,
// the seven mapped cells prepared, the record judged, its result appended.
// The window's run and the batch command's stream share it, so both build
// the same rows.
class RecordLineJudge {
  public:
    // `mapping.postalCodeColumn` is not 0.
    RecordLineJudge(const ColumnMapping& mapping, RecordDiagnosis diagnose);

    LineOutcome Judge(std::string_view line);

    // The row of the line judged last; storage that the next line reuses.
    const std::string& Row() const { return row_; }
    // The row's last two cells, as AppendDiagnosisCells wrote them.
    std::string_view DiagnosisCells() const {
        return std::string_view(row_).substr(diagnosisCellsStart_);
    }
    // The verdict of the line judged last.
    Verdict RowVerdict() const { return verdict_; }

  private:
    ColumnMapping mapping_;
    std::size_t lastColumn_ = 0;  // the highest column chosen
    RecordDiagnosis diagnose_;
    std::vector<std::string_view> fields_;
    std::string unquoted_;
    AddressRecord record_;
    std::string row_;
    std::size_t diagnosisCellsStart_ = 0;
    Verdict verdict_ = Verdict::ConversionError;
};

}  // namespace velkoria
