#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/escape_proof_dialog.h"
#include "run/ui/progress_window.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velkoria {

class CheckProgram;
class DiagnosisRun;
class TResultForm;

// The progress window: carries out a diagnosis run over the main window's
// address book, shows how far it has got, lets the user cancel, and hands a
// completed run's rows to the result window. It owns the program's one
// diagnosis engine, so creating it builds the postal index.
class TProgressForm : public platform::ui::EscapeProofDialog, public ProgressWindow {
  public:
    // `owner`: the window whose runs this one carries out; `programFolder`:
    // Without a trailing separator.
    TProgressForm(RunOwner& owner, const std::string& programFolder);
    ~TProgressForm() override;

    // Where completed runs go; created after this window.
    void SetResultForm(TResultForm* resultForm) { resultForm_ = resultForm; }
    // The program's one diagnosis engine.
    CheckProgram& Engine() { return *engine_; }

    void PrepareRun(const RunRequest& request) override;
    void ShowModal() override;

    // The handlers of the window's events.
    void FormActivate();
    void Button1Click();
    void FormClose();
    void RunDiagnosis();

    // 0: a run starts the next time the window becomes active; 1: a run is
    // going on or has completed; -1: the user asked to cancel.
    std::int32_t RunState = 0;

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* Button1;

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowProgress(const DiagnosisRun& run);
    void EndRun(DiagnosisRun& run);

    RunOwner& owner_;
    RunRequest request_;
    TResultForm* resultForm_ = nullptr;
    std::unique_ptr<CheckProgram> engine_;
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
