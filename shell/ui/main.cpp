#include <optional>

#include "input/ui/main_form.h"
#include "options/ui/option_form.h"
#include "platform/application.h"
#include "platform/executable.h"
#include "platform/guarded_run.h"
#include "platform/instance_lock.h"
#include "platform/memory.h"
#include "platform/ui/qt_application.h"
#include "run/ui/progress_form.h"
#include "run/ui/result_form.h"
#include "shell/start_up.h"
#include "shell/ui/about_box.h"
#include "shell/ui/help_actions.h"

int main(int argc, char** argv) {
    platform::KeepLargeBlocksInHeap();
    // Made first, for the boxes of the guard; it shows no window.
    platform::ui::QtApplication application(argc, argv);
    const std::string programFolder = platform::ExecutableFolder();
    // Held until the process ends.
    platform::InstanceLock singleInstance;
    if (const std::optional<int> exitCode = velkoria::PrepareStart(singleInstance, programFolder)) {
        return *exitCode;
    }
    platform::RunGuarded([&] {
        platform::Application::SetTitle(u"Velkoria");
        // In this order: the progress window builds the postal index before
        // the main window is shown, and the about box reads its file last.
        velkoria::TMainForm mainForm;
        velkoria::TProgressForm progressForm(mainForm, programFolder);
        velkoria::TResultForm resultForm;
        velkoria::TOptionForm optionForm(mainForm, programFolder);
        velkoria::TAboutBox aboutBox(mainForm, programFolder);
        progressForm.SetResultForm(&resultForm);
        mainForm.SetProgressWindow(&progressForm);
        mainForm.SetOptionsDialog([&optionForm] { optionForm.exec(); });
        mainForm.SetHelpActions([&mainForm] { velkoria::Manual1Click(mainForm); },
                                [&mainForm] { velkoria::LatestEdition1Click(mainForm); },
                                [&aboutBox] { velkoria::About1Click(aboutBox); });
        application.Run(mainForm);
    });
    return 0;
}
