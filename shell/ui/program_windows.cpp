/*
 * Connects the program's windows through pointers and callbacks once all of them are built. The
 * callbacks run later and reach the other windows through `this`, so the object must stay in place
 * while they can be called.
 */
#include "shell/ui/program_windows.h"

#include "run/code_suggestions.h"
#include "run/export_encoding.h"
#include "run/sure_corrections.h"
#include "shell/ui/help_actions.h"

namespace velkoria {

// Members are built in declaration order, not in the order of this list, so mainWindow must stay
// declared before the dialogs that take it.
ProgramWindows::ProgramWindows(const std::string& programFolder)
    : progressDialog(mainWindow, programFolder),
      optionsDialog(mainWindow, programFolder),
      aboutBox(mainWindow, programFolder) {
    progressDialog.SetResultWindow(&resultWindow);
    resultWindow.SetCandidateSource([this](const std::vector<std::string>& rowFields) {
        return ResultRowCandidates(progressDialog.Engine(), rowFields);
    });
    resultWindow.SetSureCorrectionSource([this](const ResultRows& rows) {
        return FindSureCorrections(progressDialog.Engine(), rows);
    });
    resultWindow.SetCopyOpener([this](const std::string& path, const JudgedBook& book) {
        mainWindow.JudgeWithColumns(path, book.mapping, book.headerOption);
    });
    // Captures the folder by value, since the reference parameter may be gone when the callback
    // runs.
    resultWindow.SetExportEncodingSource(
        [programFolder] { return StoredExportEncoding(programFolder); });
    mainWindow.SetProgressWindow(&progressDialog);
    mainWindow.SetOptionsDialog([this] { optionsDialog.exec(); });
    mainWindow.SetHelpActions([this] { OpenManual(mainWindow, mainWindow.ProgramFolder()); },
                              [this] { CheckLatestEdition(mainWindow); },
                              [this] { ShowAboutBox(aboutBox); });
}

}  // namespace velkoria
