#include "launcher/launch_sequence.h"
#include "platform/application.h"
#include "platform/ui/qt_application.h"

int main(int argc, char** argv) {
    // The application object only for the boxes: the launcher has no window.
    platform::ui::QtApplication application(argc, argv);
    platform::Application::SetTitle(u"launcher");
    return launcher::RunLauncher();
}
