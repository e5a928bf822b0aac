#include "shell/ui/program_windows.h"

namespace velkoria {

ProgramWindows::ProgramWindows(const std::string& programFolder)
    : progressForm(mainForm, programFolder), optionForm(mainForm, programFolder) {
    progressForm.SetResultForm(&resultForm);
    mainForm.SetProgressWindow(&progressForm);
    mainForm.SetOptionsDialog([this] { optionForm.exec(); });
}

}  // namespace velkoria
