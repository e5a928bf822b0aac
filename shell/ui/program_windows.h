#pragma once

#include <string>

#include "options/ui/options_dialog.h"
#include "run/ui/progress_dialog.h"
#include "run/ui/result_window.h"
#include "shell/ui/about_box.h"
#include "shell/ui/main_window.h"

namespace velkoria {

// The program's windows, made in the order the start-up needs and wired
// together: the main window first, then the progress window, whose engine
// builds the postal index before the main window is shown, the result window,
// the options dialog and the about box, which reads its file last. The main
// window's Help menu opens the manual, checks for a new edition and shows the
// about box; the result window asks the progress window's engine for the
// postal code candidates of a row. `programFolder`: without a trailing
// separator.
struct ProgramWindows {
    explicit ProgramWindows(const std::string& programFolder);

    MainWindow mainWindow;
    ProgressDialog progressDialog;
    ResultWindow resultWindow;
    OptionsDialog optionsDialog;
    AboutBox aboutBox;
};

}  // namespace velkoria
