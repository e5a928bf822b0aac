/*
 * Starts the program: the heap setting comes first, then the Qt application, and the main form is
 * built and run inside the guard. The exit code is 0 whenever RunGuarded returns.
 */
#include "platform/application.h"
#include "platform/guarded_run.h"
#include "platform/memory.h"
#include "platform/qt/qt_application.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
    platform::KeepLargeBlocksInHeap();
    platform::qt::QtApplication application(argc, argv);
    platform::RunGuarded([&application] {
        platform::Application::SetTitle(u"Velkoria");
        velkoria::TMainForm mainForm;
        application.Run(mainForm);
    });
    return 0;
}
