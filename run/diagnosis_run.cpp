#include "run/diagnosis_run.h"

#include <new>

#include "run/progress_percent.h"
#include "run/result_row.h"

namespace velkoria {

DiagnosisRun::DiagnosisRun(std::span<const std::string> recordLines, const ColumnMapping& mapping,
                           bool headerOption, RecordDiagnosis diagnose)
    : lines_(recordLines), judge_(mapping, std::move(diagnose)), next_(headerOption ? 1 : 0) {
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
    switch (judge_.Judge(lines_[index])) {
        case LineOutcome::FormatError:
            failedLine_ = index + 1;
            End(RunOutcome::FormatError);
            return false;
        case LineOutcome::DiagnosisFailed:
            End(RunOutcome::DiagnosisFailed);
            return false;
        case LineOutcome::OutOfMemory:
            End(RunOutcome::OutOfMemory);
            return false;
        case LineOutcome::Judged:
            break;
    }
    if (cancelRequested_) {
        End(RunOutcome::Cancelled);
        return false;
    }
    // Built in storage that grows to the longest row once; each row keeps
    // an exact-size copy.
    try {
        results_.emplace_back(judge_.Row());
    } catch (const std::bad_alloc&) {
        End(RunOutcome::OutOfMemory);
        return false;
    }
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
