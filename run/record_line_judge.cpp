#include "run/record_line_judge.h"

#include <exception>
#include <new>

#include "input/comma_text.h"
#include "platform/exceptions.h"
#include "run/result_row.h"

namespace velkoria {

RecordLineJudge::RecordLineJudge(const ColumnMapping& mapping, RecordDiagnosis diagnose)
    : mapping_(mapping),
      lastColumn_(static_cast<std::size_t>(mapping.HighestColumn())),
      diagnose_(std::move(diagnose)) {}

LineOutcome RecordLineJudge::Judge(std::string_view line) {
    row_.clear();
    // Any failure while one line is read and judged, above all a chosen
    // column beyond the fields of the line, is the file's format error; but
    // memory that runs out says nothing about the file.
    try {
        // Fields past the last chosen column are never looked at.
        SplitCommaText(line, fields_, unquoted_, lastColumn_);
        auto field = [&](std::int32_t column) {
            if (column < 1 || static_cast<std::size_t>(column) > fields_.size()) {
                throw platform::ListIndexError(column - 1);
            }
            return fields_[static_cast<std::size_t>(column - 1)];
        };
        AppendMappedCells(row_, fields_, mapping_);
        diagnosisCellsStart_ = row_.size();
        record_.postalCode.assign(field(mapping_.postalCodeColumn));
        const std::int32_t addressColumns[] = {mapping_.address1Column, mapping_.address2Column,
                                               mapping_.address3Column, mapping_.address4Column};
        for (std::size_t part = 0; part < record_.addressParts.size(); ++part) {
            if (addressColumns[part] != 0) {
                record_.addressParts[part].assign(field(addressColumns[part]));
            } else {
                record_.addressParts[part].clear();
            }
        }
        const Diagnosis diagnosis = diagnose_(record_);
        if (diagnosis.failed) {
            return LineOutcome::DiagnosisFailed;
        }
        AppendDiagnosisCells(row_, diagnosis);
        verdict_ = diagnosis.verdict;
    } catch (const std::bad_alloc&) {
        return LineOutcome::OutOfMemory;
    } catch (const std::exception&) {
        return LineOutcome::FormatError;
    }
    return LineOutcome::Judged;
}

}  // namespace velkoria
