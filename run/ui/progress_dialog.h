#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/escape_proof_dialog.h"
#include "run/parallel_judge.h"
#include "run/ui/progress_window.h"
#include "text/distinct_lines.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velkoria {

class CheckProgram;
class DiagnosisRun;
class ResultWindow;

// The progress window: carries out a diagnosis run over the main window's
// address book, shows how far it has got, lets the user cancel, and hands a
// completed run's rows to the result window. It owns the program's one
// diagnosis engine, so creating it builds the postal index. Its controls
// carry object names (percentLabel, progressBar, cancelButton).
class ProgressDialog : public platform::ui::EscapeProofDialog, public ProgressWindow {
  public:
    // `owner`: the window whose runs this one carries out; `programFolder`:
    // Without a trailing separator. A run judges its records on
    // `judgingThreads` threads.
    ProgressDialog(RunOwner& owner, const std::string& programFolder,
                   unsigned judgingThreads = CoreCount());
    ~ProgressDialog() override;

    // Where completed runs go; created after this window.
    void SetResultWindow(ResultWindow* resultWindow) { resultWindow_ = resultWindow; }
    // The program's one diagnosis engine.
    CheckProgram& Engine() { return *engine_; }

    void PrepareRun(const RunRequest& request) override;
    void ShowModal() override;

    // 0: a run starts the next time the window becomes active; 1: a run is
    // going on or has completed; -1: the user asked to cancel.
    std::int32_t RunState() const { return runState_; }

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The window became active: starts the run it was readied for.
    void StartDueRun();
    void Cancel();
    void RunDiagnosis();
    void ShowProgress(const DiagnosisRun& run);
    void EndRun(DiagnosisRun& run);

    QGroupBox* progressGroup_;
    QLabel* percentLabel_;
    QProgressBar* progressBar_;
    QPushButton* cancelButton_;

    RunOwner& owner_;
    unsigned judgingThreads_;
    RunRequest request_;
    ResultWindow* resultWindow_ = nullptr;
    std::unique_ptr<CheckProgram> engine_;
    // The last two cells of the rows of every run, shared by their results:
    // the same codes give the same texts run after run.
    std::shared_ptr<text::DistinctLines> diagnosisCells_ = std::make_shared<text::DistinctLines>();
    std::int32_t runState_ = 0;
    // The run in progress, which the cancel button stops.
    DiagnosisRun* activeRun_ = nullptr;
    // Set when the window is readied for a run and cleared when the run
    // starts, so that the window coming back to the front after one of the
    // run's message boxes starts nothing.
    bool runDue_ = false;
    // The per cent the label shows.
    int shownPercent_ = 0;
};

}  // namespace velkoria
