/*
 * Carries a run forward one record per Step: waiting messages go through, the next judged line is
 * taken, its held boxes are shown, its row is added and the progress moves. Each way of ending
 * passes through End, which stops the judging and keeps the rows of a completed run alone. Hooks
 * installed by the constructor bring boxes and messages to the caller's thread, while the judging
 * may be on others.
 */
#include "run/diagnosis_run.h"

#include <new>

#include "run/progress_percent.h"

namespace velkoria {

// Members initialise in the order the class declares them: `showBox_` and `processMessages_` copy
// the installed hooks before `hooks_` replaces them, so the lambdas reach the caller's handlers
// and not themselves.
DiagnosisRun::DiagnosisRun(std::shared_ptr<const text::LineList> recordLines,
                           const ColumnMapping& mapping, bool headerOption,
                           ParallelJudge::MakeDiagnosis makeDiagnosis, unsigned threads,
                           std::shared_ptr<text::DistinctLines> diagnosisCells)
    : lines_(std::move(recordLines)),
      hooks_({
          .messageBox =
              [this](const platform::MessageBoxRequest& box) {
                  // A box shown while a record is judged waits for the
                  // record's turn; the judging cannot wait for the user, and
                  // answers as if the user said No.
                  if (ParallelJudge::ReportToBatch(box)) {
                      return box.buttons == platform::MessageButtons::YesNo
                                 ? platform::MessageAnswer::No
                                 : platform::MessageAnswer::Ok;
                  }
                  return showBox_ ? showBox_(box) : platform::ShowOnStandardError(box);
              },
          // The run lets the messages through itself, once a record; the
          // diagnoses, on whatever thread, do not.
          .processMessages =
              [this] {
                  // With one thread the judging happens on the caller's thread, so the thread id
                  // alone would not shut out a diagnosis.
                  if (std::this_thread::get_id() == ownThread_ && !ParallelJudge::Judging() &&
                      processMessages_) {
                      processMessages_();
                  }
              },
      }),
      judged_(std::make_unique<JudgedLines>(lines_, headerOption ? 1 : 0, mapping,
                                            std::move(makeDiagnosis), threads)),
      results_(lines_, mapping, headerOption, std::move(diagnosisCells)),
      next_(headerOption ? 1 : 0) {}

DiagnosisRun::DiagnosisRun(std::shared_ptr<const text::LineList> recordLines,
                           const ColumnMapping& mapping, bool headerOption,
                           RecordDiagnosis diagnose,
                           std::shared_ptr<text::DistinctLines> diagnosisCells)
    : DiagnosisRun(
          std::move(recordLines), mapping, headerOption,
          [diagnose = std::move(diagnose)] { return diagnose; }, 1, std::move(diagnosisCells)) {}

DiagnosisRun::~DiagnosisRun() = default;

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
    try {
        // A handler may call Cancel() here; the record is still judged, and the check before Add
        // ends the run.
        if (processMessages_) {
            processMessages_();
        }
        const JudgedLine line = judged_->Next();
        // Shown before the outcome is looked at, so that a failing record's own box still appears.
        for (const JudgedReport& report : line.reports) {
            platform::ShowMessageBox(report.box);
        }
        switch (line.outcome) {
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
        results_.Add(line.verdict, line.diagnosisCells);
    } catch (const std::bad_alloc&) {
        End(RunOutcome::OutOfMemory);
        return false;
    }
    // Lines and records are counted apart: with a column-name line and three records, the first
    // step gives 2 of 4 lines, 50 per cent, and bar position 1.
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
    // The threads stop within the record each is judging; what they judged
    // ahead is dropped.
    judged_.reset();
    if (outcome == RunOutcome::Completed) {
        results_.FinishAdding();
    } else {
        results_ = ResultRows();
    }
}

}  // namespace velkoria
