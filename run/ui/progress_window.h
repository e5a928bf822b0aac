#pragma once

#include <memory>
#include <optional>
#include <string>

#include "input/column_mapping.h"
#include "platform/file_identity.h"
#include "text/line_list.h"

namespace velkoria {

// What a diagnosis run needs of the address book: the record lines as the
// main window holds them (shared with the results), the column mapping, and
// whether the first line holds the column names; and the file they were read
// from, which the results hand on for a corrected copy.
struct RunRequest {
    std::shared_ptr<const text::LineList> recordLines;
    ColumnMapping mapping;
    bool headerOption = false;
    std::string bookPath{};
    std::optional<platform::FileIdentity> bookIdentity{};
};

// The window that carries out a diagnosis run, as the main window's
// Continue command drives it.
class ProgressWindow {
  public:
    virtual ~ProgressWindow() = default;

    // Readies the display for a run over the request's record lines: the
    // percentage "0%", the bar from 0 to the line count at 0 with step 1,
    // and the run state 0 (a run starts when the window becomes active).
    virtual void PrepareRun(const RunRequest& request) = 0;

    // Shows the window modally; returns when it has closed.
    virtual void ShowModal() = 0;
};

// The window that started a run, as the progress window asks things of it.
class RunOwner {
  public:
    virtual ~RunOwner() = default;

    // The owner leaves the screen while the progress window is minimised,
    // and comes back when it is restored or the run ends.
    virtual void StepAside(bool aside) = 0;
    // After a format error: the owner resets its column choices.
    virtual void ResetAfterFormatError() = 0;
    // After the exception marker: the owner closes, asking the user first.
    virtual void CloseAfterFailure() = 0;
};

}  // namespace velkoria
