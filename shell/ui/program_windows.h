#pragma once

#include <string>

#include "input/ui/main_form.h"
#include "options/ui/option_form.h"
#include "run/ui/progress_form.h"
#include "run/ui/result_form.h"
#include "shell/ui/about_box.h"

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

    TMainForm mainForm;
    TProgressForm progressForm;
    TResultForm resultForm;
    TOptionForm optionForm;
    TAboutBox aboutBox;
};

}  // namespace velkoria
