#include "shell/start_up.h"

#include "platform/application.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/own_folder.h"
#include "platform/program_start.h"
#include "shell/edition_switch.h"
#include "shell/handover_folder.h"
#include "shell/program_folder_trust.h"

namespace velkoria {
namespace {

// The boxes before any window have none to belong to and stay above the
// others.
void ShowGuardError(const std::u16string& text) {
    platform::ShowMessageBox({nullptr, text, u"エラー", platform::MessageIcon::Error,
                              platform::MessageButtons::Ok, true});
}

bool GuardSingleInstance(platform::InstanceLock& lock) {
    switch (lock.Take("Velkoria")) {
        case platform::InstanceLock::Result::Taken:
            return true;
        case platform::InstanceLock::Result::HeldElsewhere:
            ShowGuardError(
                u"「Velkoria」は既に起動しているため、重複して起動することはできません！");
            return false;
        case platform::InstanceLock::Result::Failed:
            break;
    }
    ShowGuardError(u"問題が発生したため、「Velkoria」を終了します！");
    return false;
}

// True when the checker asked for the end, to install an update.
bool HandOffAtStart(const std::string& programFolder) {
    const std::optional<HandoverFolder> folder = LocateHandoverFolder();
    if (!folder) {
        return false;
    }
    if (platform::IsOwnFolder(folder->path)) {
        // The launcher started this program after an update, which is now
        // the edition that the desktop and bin/ start.
        FinishEditionSwitch(folder->path, programFolder);
        platform::RemoveOwnFolder(folder->path);
        return false;
    }
    if (const std::optional<std::string> place = PlaceOthersMayChange(programFolder)) {
        ShowGuardError(UntrustedPlaceMessage(*place));
        return false;
    }
    if (!platform::CreateOwnFolder(folder->path)) {
        return false;
    }
    const std::optional<platform::StartedProgram> checker = platform::StartProgram(kCheckerProgram);
    if (!checker) {
        return false;
    }
    // A checker that ended without an answer is passed over as silently as
    // one that could not start.
    if (AwaitCheckerAnswer(*folder, *checker) == CheckerAnswer::InstallUpdate) {
        return true;
    }
    // The checker's window had the front; the windows to come take it back.
    platform::Application::BringToFront();
    return false;
}

}  // namespace

std::optional<int> PrepareStart(platform::InstanceLock& lock, const std::string& programFolder) {
    if (!GuardSingleInstance(lock)) {
        return 1;
    }
    platform::SetCurrentFolder(programFolder);
    if (HandOffAtStart(programFolder)) {
        return 0;
    }
    return std::nullopt;
}

}  // namespace velkoria
