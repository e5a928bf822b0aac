#include "shell/ui/program_windows.h"

#include "run/code_suggestions.h"
#include "shell/ui/help_actions.h"

namespace velkoria {

ProgramWindows::ProgramWindows(const std::string& programFolder)
    : progressForm(mainForm, programFolder),
      optionForm(mainForm, programFolder),
      aboutBox(mainForm, programFolder) {
    progressForm.SetResultForm(&resultForm);
    resultForm.SetCandidateSource([this](const std::vector<std::string>& rowFields) {
        return ResultRowCandidates(progressForm.Engine(), rowFields);
    });
    mainForm.SetProgressWindow(&progressForm);
    mainForm.SetOptionsDialog([this] { optionForm.exec(); });
    mainForm.SetHelpActions([this] { Manual1Click(mainForm); },
                            [this] { LatestEdition1Click(mainForm); },
                            [this] { About1Click(aboutBox); });
}

}  // namespace velkoria
