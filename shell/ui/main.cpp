#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <optional>

#include "platform/application.h"
#include "platform/executable.h"
#include "platform/guarded_run.h"
#include "platform/instance_lock.h"
#include "platform/memory.h"
#include "platform/ui/qt_application.h"
#include "platform/write_signals.h"
#include "shell/start_up.h"
#include "shell/ui/program_windows.h"

int main(int argc, char** argv) {
    // An export beyond a file-size limit fails and is reported, as any
    // failed export is.
    platform::LetRefusedWritesFail();
    platform::KeepLargeBlocksInHeap();
    // Made first, for the boxes of the guard; it shows no window.
    platform::ui::QtApplication application(argc, argv);
    const std::string programFolder = platform::ExecutableFolder();
    // The one argument is an address book the desktop or a terminal opens
    // with the program, relative to the caller's folder: taken before
    // start-up makes the program folder the current one.
    const QString addressBook =
        argc > 1 ? QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath() : QString();
    // Held until the process ends.
    platform::InstanceLock singleInstance;
    if (const std::optional<int> exitCode = velkoria::PrepareStart(singleInstance, programFolder)) {
        return *exitCode;
    }
    platform::RunGuarded([&] {
        platform::Application::SetTitle(u"Velkoria");
        velkoria::ProgramWindows windows(programFolder);
        if (!addressBook.isEmpty()) {
            QTimer::singleShot(0, &windows.mainWindow, [&windows, &addressBook] {
                windows.mainWindow.NameAddressBook(addressBook);
            });
        }
        application.Run(windows.mainWindow);
    });
    return 0;
}
