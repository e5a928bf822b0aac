#pragma once

#include <cstddef>

namespace velkoria {

// The window that carries out a diagnosis run, as the main window's
// Continue command drives it.
class ProgressWindow {
  public:
    virtual ~ProgressWindow() = default;

    // Readies the display for a run over `lineCount` record lines: the
    // percentage "0%", the bar from 0 to `lineCount` at 0 with step 1, and
    // the run state 0 (a run starts when the window becomes active).
    virtual void PrepareRun(std::size_t lineCount) = 0;

    // Shows the window modally; returns when it has closed.
    virtual void ShowModal() = 0;
};

}  // namespace velkoria
