#include "run/diagnosis_run.h"

#include <new>

#include "run/progress_percent.h"

namespace velkoria {

DiagnosisRun::DiagnosisRun(std::shared_ptr<const text::LineList> recordLines,
                           const ColumnMapping& mapping, bool headerOption,
                           RecordDiagnosis diagnose,
                           std::shared_ptr<text::DistinctLines> diagnosisCells)
    : lines_(std::move(recordLines)),
      judge_(mapping, std::move(diagnose)),
      results_(lines_, mapping, headerOption, std::move(diagnosisCells)),
      next_(headerOption ? 1 : 0) {}

bool DiagnosisRun::Step() {
    if (outcome_ != RunOutcome::Running) {
        return false;
    }
    if (cancelRequested_) {
        End(RunOutcome::Cancelled);
        return false;
    }
    if (next_ >= lines_->size()) {
        End(RunOutcome::Completed);
        return false;
    }
    const std::size_t index = next_;
    switch (judge_.Judge((*lines_)[index])) {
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
    try {
        results_.Add(judge_.RowVerdict(), judge_.DiagnosisCells());
    } catch (const std::bad_alloc&) {
        End(RunOutcome::OutOfMemory);
        return false;
    }
    next_ = index + 1;
    ++barPosition_;
    percent_ = ProgressPercent(index + 1, lines_->size());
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
    if (outcome == RunOutcome::Completed) {
        results_.FinishAdding();
    } else {
        results_ = ResultRows();
    }
}

}  // namespace velkoria
