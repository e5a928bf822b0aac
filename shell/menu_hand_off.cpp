/*
 * Runs the update check asked for from the menu and reduces it to one of three results. The
 * program folder is examined first, then the hand-off folder is made afresh and marked, and after
 * that the checker starts and is waited for. Failures after the folder examination meet in one
 * shared error box at the end.
 */
#include "shell/menu_hand_off.h"

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/own_folder.h"
#include "platform/program_start.h"
#include "shell/handover_folder.h"
#include "shell/program_folder_trust.h"

namespace velkoria {

namespace {

// Both a false result and an exception become false, so the caller can chain this with the other
// steps.
bool MarkAskedFromMenu(const std::string& folder) {
    try {
        return platform::CreateNewFileBytes(folder + platform::kPathSeparator + kAskedFromMenuFile,
                                            "");
    } catch (const platform::Exception&) {
        return false;
    }
}

}  // namespace

MenuHandOff HandOffFromMenu(platform::WindowHandle owner, const std::string& programFolder) {
    if (const std::optional<std::string> place = PlaceOthersMayChange(programFolder)) {
        platform::ShowError(owner, UntrustedPlaceMessage(*place));
        return MenuHandOff::Failed;
    }
    const std::optional<HandoverFolder> folder = LocateHandoverFolder();
    std::optional<platform::StartedProgram> checker;
    // The order matters, and the first step that fails stops the rest: a leftover folder must go
    // before a new one can be made, and the marker must be there before the checker starts and
    // looks for it.
    if (folder &&
        (!platform::IsOwnFolder(folder->path) || platform::RemoveOwnFolder(folder->path)) &&
        platform::CreateOwnFolder(folder->path) && MarkAskedFromMenu(folder->path)) {
        checker = platform::StartProgram(kCheckerProgram);
    }
    // A checker that ended without an answer failed as one that could not
    // start.
    const CheckerAnswer answer =
        checker ? AwaitCheckerAnswer(*folder, *checker) : CheckerAnswer::NoAnswer;
    switch (answer) {
        case CheckerAnswer::NoUpdate:
            return MenuHandOff::NoUpdate;
        case CheckerAnswer::InstallUpdate:
            return MenuHandOff::InstallUpdate;
        case CheckerAnswer::NoAnswer:
            break;
    }
    platform::ShowError(owner, u"問題が発生したため、「最新版の確認と更新」処理を中止します！");
    return MenuHandOff::Failed;
}

}  // namespace velkoria
