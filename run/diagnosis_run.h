#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "platform/hooks.h"
#include "run/judged_lines.h"
#include "run/parallel_judge.h"
#include "run/record_line_judge.h"
#include "run/result_rows.h"
#include "text/line_list.h"

// One diagnosis run over the record lines of an address book, as the
// progress window carries it out. The records are judged on several
// threads, ahead of the run; the caller drives the run record by record on
// its own thread and shows the progress between records:
//
//   DiagnosisRun run(book.RecordLines, mapping, headerOption,
//                    [&]() -> RecordDiagnosis {  // on each judging thread
//                        std::shared_ptr<RecordDiagnoser> diagnoser = engine.NewDiagnoser();
//                        return [diagnoser, owner](const AddressRecord& record) {
//                            return diagnoser->DiagnoseRecord(owner, record);
//                        };
//                    },
//                    CoreCount());
//   while (run.Step()) {
//       label = std::to_string(run.Percent()) + "%";   // starts at "0%"
//       bar.setValue(run.BarPosition());               // range 0 to BarMaximum()
//   }
//   switch (run.Outcome()) { ... }                     // Results() when Completed
//
// While the run lives, the window messages and the message boxes are the
// caller's thread's alone. Each step lets the waiting messages through once
// (Application::ProcessMessages), before it takes its record, and a
// diagnosis that asks for them is not heard. A box that a diagnosis shows
// while it judges waits with its record and is shown on the caller's thread
// when that record's turn comes, so the boxes come in the order of the
// book, each once, and only for the records the run reaches.
//
// Cancel() may be called at any time, also while a step lets messages
// through; the run then ends after the record in progress, without adding
// that record's row, and the judging stops within a record.
namespace velkoria {

enum class RunOutcome {
    Running,
    Completed,        // every record judged; Results() holds the rows
    Cancelled,        // Cancel() was called
    FormatError,      // a record could not be read, see FailedLineNumber()
    DiagnosisFailed,  // the diagnosis failed and has reported it
    OutOfMemory,      // memory ran out; the rows so far are given up
};

// The run's own messages, shown when it stops.
inline constexpr char16_t kFormatErrorMessage[] =
    u"CSVファイル内の書式に誤りがあるようです！確認してください。";
inline constexpr char16_t kRunExceptionMessage[] =
    u"例外が発生したため、アプリケーションを強制終了します！";
inline constexpr char16_t kOutOfMemoryMessage[] = u"メモリが不足したため、処理を中止しました。";

class DiagnosisRun {
  public:
    // `recordLines` as the main window holds them, the column-name line
    // first when `headerOption` is on; the results share them, and keep
    // their rows' last two cells in `diagnosisCells`, which the results of
    // earlier runs may share. `mapping.postalCodeColumn` is not 0. The
    // records are judged on `threads` threads, each with a diagnosis that
    // `makeDiagnosis` makes on it; with one, on the caller's thread, each
    // when its step comes.
    DiagnosisRun(std::shared_ptr<const text::LineList> recordLines, const ColumnMapping& mapping,
                 bool headerOption, ParallelJudge::MakeDiagnosis makeDiagnosis, unsigned threads,
                 std::shared_ptr<text::DistinctLines> diagnosisCells =
                     std::make_shared<text::DistinctLines>());
    // The same with one diagnosis, on the caller's thread.
    DiagnosisRun(std::shared_ptr<const text::LineList> recordLines, const ColumnMapping& mapping,
                 bool headerOption, RecordDiagnosis diagnose,
                 std::shared_ptr<text::DistinctLines> diagnosisCells =
                     std::make_shared<text::DistinctLines>());
    ~DiagnosisRun();
    DiagnosisRun(const DiagnosisRun&) = delete;
    DiagnosisRun& operator=(const DiagnosisRun&) = delete;

    // Takes the next record, judged, and returns true, or returns false once
    // the run has ended (Outcome() then says how).
    bool Step();

    // Steps to the end, calling `afterRecord` after each record judged.
    RunOutcome Run(const std::function<void(const DiagnosisRun&)>& afterRecord);

    void Cancel() { cancelRequested_ = true; }

    RunOutcome Outcome() const { return outcome_; }

    // Whether every record has been judged; the next Step ends the run.
    bool AtEnd() const { return next_ >= lines_->size(); }

    // The progress label's per cent and the bar's position (one step per
    // record judged) and maximum (every line, the column-name line included).
    int Percent() const { return percent_; }
    std::size_t BarPosition() const { return barPosition_; }
    std::size_t BarMaximum() const { return lines_->size(); }

    // The 1-based number, among the record lines, of the line that gave a
    // format error.
    std::size_t FailedLineNumber() const { return failedLine_; }

    // One result row per record in address-book order; none unless the run
    // completed.
    const ResultRows& Results() const { return results_; }
    // The same rows, handed over whole; the run holds none afterwards.
    ResultRows TakeResults() { return std::exchange(results_, ResultRows()); }

  private:
    void End(RunOutcome outcome);

    std::shared_ptr<const text::LineList> lines_;
    // The caller's thread, and how it showed boxes and let messages through
    // before the run.
    std::thread::id ownThread_ = std::this_thread::get_id();
    std::function<platform::MessageAnswer(const platform::MessageBoxRequest&)> showBox_ =
        platform::InstalledHooks().messageBox;
    std::function<void()> processMessages_ = platform::InstalledHooks().processMessages;
    platform::ScopedHooks hooks_;
    // Until the run ends; after the hooks, so that its threads stop first.
    std::unique_ptr<JudgedLines> judged_;
    ResultRows results_;
    std::size_t next_;
    std::size_t barPosition_ = 0;
    std::size_t failedLine_ = 0;
    int percent_ = 0;
    bool cancelRequested_ = false;
    RunOutcome outcome_ = RunOutcome::Running;
};

}  // namespace velkoria
