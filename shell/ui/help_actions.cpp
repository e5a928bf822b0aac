#include "shell/ui/help_actions.h"

#include <QAction>

#include "input/ui/main_form.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/ui/window_handle.h"
#include "shell/menu_hand_off.h"
#include "shell/ui/about_box.h"
#include "shell/various_files_open.h"

namespace velkoria {

void Manual1Click(TMainForm& mainForm) {
    VariousFilesOpen manual;
    manual.SetPath(mainForm.ProgramFolder + platform::kPathSeparator + "help" +
                   platform::kPathSeparator + "manual.pdf");
    if (!manual.Open()) {
        platform::ShowError(platform::ui::HandleOf(&mainForm),
                            u"ファイルのオープンエラーが発生しました！");
    }
}

void LatestEdition1Click(TMainForm& mainForm) {
    mainForm.LatestEdition1->setEnabled(false);
    if (HandOffFromMenu(platform::ui::HandleOf(&mainForm), mainForm.ProgramFolder) ==
        MenuHandOff::InstallUpdate) {
        // The item stays off: the program ends as soon as this returns.
        platform::Application::Terminate();
        return;
    }
    mainForm.LatestEdition1->setEnabled(true);
}

void About1Click(TAboutBox& aboutBox) { aboutBox.exec(); }

}  // namespace velkoria
