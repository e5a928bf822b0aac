#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "platform/application.h"
#include "platform/executable.h"
#include "platform/guarded_run.h"
#include "platform/memory.h"
#include "platform/ui/qt_application.h"
#include "shell/ui/program_windows.h"

int main(int argc, char** argv) {
    platform::KeepLargeBlocksInHeap();
    platform::ui::QtApplication application(argc, argv);
    // The one argument is an address book the desktop opens with the program.
    const QString addressBook =
        argc > 1 ? QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath() : QString();
    platform::RunGuarded([&application, &addressBook] {
        platform::Application::SetTitle(u"Velkoria");
        velkoria::ProgramWindows windows(platform::ExecutableFolder());
        if (!addressBook.isEmpty()) {
            QTimer::singleShot(0, &windows.mainForm, [&windows, &addressBook] {
                windows.mainForm.NameAddressBook(addressBook);
            });
        }
        application.Run(windows.mainForm);
    });
    return 0;
}
