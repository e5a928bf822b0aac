#include "run/diagnosis_run.h"

#include <algorithm>
#include <exception>

#include "diagnosis/verdict.h"
#include "input/comma_text.h"
#include "platform/exceptions.h"
#include "run/progress_percent.h"
#include "run/result_row.h"
#include "text/cp932.h"

namespace velkoria {

DiagnosisRun::DiagnosisRun(std::span<const std::u16string> recordLines,
                           const ColumnMapping& mapping, bool headerOption,
                           RecordDiagnosis diagnose)
    : lines_(recordLines),
      mapping_(mapping),
      diagnose_(std::move(diagnose)),
      next_(headerOption ? 1 : 0) {
    for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
        lastColumn_ = std::max(lastColumn_, mapping_.Entry(entry));
    }
    results_.reserve(lines_.size() + 1);
    results_.emplace_back(kResultHeaderPlaceholder);
}

bool DiagnosisRun::Step() {
    if (outcome_ != RunOutcome::Running) {
        return false;
    }
    if (cancelRequested_) {
        End(RunOutcome::Cancelled);
        return false;
    }
    if (next_ >= lines_.size()) {
        End(RunOutcome::Completed);
        return false;
    }
    const std::size_t index = next_;
    std::string& row = row_;
    row.clear();
    std::string result;
    // Any failure while one line is read and judged, above all a chosen
    // column beyond the fields of the line, is the file's format error.
    try {
        text::ToAnsi(lines_[index], lineAnsi_);
        // Fields past the last chosen column are never read.
        SplitCommaText(lineAnsi_, fields_, static_cast<std::size_t>(lastColumn_));
        auto field = [&](std::int32_t column) -> const std::string& {
            if (column < 1 || static_cast<std::size_t>(column) > fields_.size()) {
                throw platform::ListIndexError(column - 1);
            }
            return fields_[static_cast<std::size_t>(column - 1)];
        };
        AddressRecord record;
        for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
            if (mapping_.Entry(entry) != 0) {
                AppendPreparedCell(row, field(mapping_.Entry(entry)));
            }
            row.push_back(',');
        }
        record.postalCode = field(mapping_.postalCodeColumn);
        const std::int32_t addressColumns[] = {mapping_.address1Column, mapping_.address2Column,
                                               mapping_.address3Column, mapping_.address4Column};
        for (std::size_t part = 0; part < record.addressParts.size(); ++part) {
            if (addressColumns[part] != 0) {
                record.addressParts[part] = field(addressColumns[part]);
            }
        }
        result = diagnose_(record);
    } catch (const std::exception&) {
        failedLine_ = index + 1;
        End(RunOutcome::FormatError);
        return false;
    }
    if (result == ExceptionMarker()) {
        End(RunOutcome::ExceptionMarker);
        return false;
    }
    if (cancelRequested_) {
        End(RunOutcome::Cancelled);
        return false;
    }
    row += result;
    // Built in storage that grows to the longest row once; each row keeps
    // an exact-size copy.
    results_.emplace_back(row);
    next_ = index + 1;
    ++barPosition_;
    percent_ = ProgressPercent(index + 1, lines_.size());
    return true;
}

RunOutcome DiagnosisRun::Run(const std::function<void(const DiagnosisRun&)>& afterRecord) {
    while (Step()) {
        if (afterRecord) {
            afterRecord(*this);
        }
    }
    return outcome_;
}

void DiagnosisRun::End(RunOutcome outcome) {
    outcome_ = outcome;
    if (outcome != RunOutcome::Completed) {
        results_.clear();
        results_.shrink_to_fit();
    }
}

}  // namespace velkoria
