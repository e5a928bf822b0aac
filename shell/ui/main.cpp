#include "input/ui/main_form.h"
#include "options/ui/option_form.h"
#include "platform/application.h"
#include "platform/executable.h"
#include "platform/guarded_run.h"
#include "platform/memory.h"
#include "platform/ui/qt_application.h"
#include "platform/write_signals.h"
#include "run/ui/progress_form.h"
#include "run/ui/result_form.h"

int main(int argc, char** argv) {
    // An export beyond a file-size limit fails and is reported, as any
    // failed export is.
    platform::LetRefusedWritesFail();
    platform::KeepLargeBlocksInHeap();
    platform::ui::QtApplication application(argc, argv);
    platform::RunGuarded([&application] {
        platform::Application::SetTitle(u"Velkoria");
        const std::string programFolder = platform::ExecutableFolder();
        // In this order: the progress window builds the postal index before
        // the main window is shown.
        velkoria::TMainForm mainForm;
        velkoria::TProgressForm progressForm(mainForm, programFolder);
        velkoria::TResultForm resultForm;
        velkoria::TOptionForm optionForm(mainForm, programFolder);
        progressForm.SetResultForm(&resultForm);
        mainForm.SetProgressWindow(&progressForm);
        mainForm.SetOptionsDialog([&optionForm] { optionForm.exec(); });
        application.Run(mainForm);
    });
    return 0;
}
