/*
 * Carries out the Help menu's actions on windows the caller owns: the manual through
 * VariousFilesOpen, the update check through HandOffFromMenu, the about box as a modal dialog.
 */
#include "shell/ui/help_actions.h"

#include "platform/application.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/ui/window_handle.h"
#include "shell/menu_hand_off.h"
#include "shell/ui/about_box.h"
#include "shell/ui/main_window.h"
#include "shell/various_files_open.h"

namespace velkoria {

void OpenManual(QWidget& owner, const std::string& programFolder) {
    VariousFilesOpen manual;
    manual.SetPath(programFolder + platform::kPathSeparator + "help" + platform::kPathSeparator +
                   "manual.pdf");
    if (!manual.Open()) {
        platform::ShowError(platform::ui::HandleOf(&owner),
                            u"ファイルのオープンエラーが発生しました！");
    }
}

void CheckLatestEdition(MainWindow& mainWindow) {
    // Off before the hand-off starts: the window still handles events during the wait, and a
    // second check could be started from the menu.
    mainWindow.SetLatestEditionEnabled(false);
    if (HandOffFromMenu(platform::ui::HandleOf(&mainWindow), mainWindow.ProgramFolder()) ==
        MenuHandOff::InstallUpdate) {
        // The item stays off: the program ends as soon as this returns.
        platform::Application::Terminate();
        return;
    }
    mainWindow.SetLatestEditionEnabled(true);
}

// Returns when the user closes the box.
void ShowAboutBox(AboutBox& aboutBox) { aboutBox.exec(); }

}  // namespace velkoria
