#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/address_record.h"
#include "input/column_mapping.h"

namespace velkoria {

// Judges one record: "reference address,verdict", "？,住所変換エラー！", or the
// exception marker after a failure the diagnosis has already reported.
using RecordDiagnosis = std::function<std::string(const AddressRecord&)>;

// How the judgement of one record line went.
enum class LineOutcome {
    Judged,           // Row() holds the line's result row
    FormatError,      // the line could not be read: a chosen column beyond its fields
    ExceptionMarker,  // the diagnosis gave the exception marker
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

  private:
    ColumnMapping mapping_;
    std::size_t lastColumn_ = 0;  // the highest column chosen
    RecordDiagnosis diagnose_;
    std::vector<std::string_view> fields_;
    std::string unquoted_;
    AddressRecord record_;
    std::string row_;
};

}  // namespace velkoria
