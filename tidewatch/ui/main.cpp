#include "platform/application.h"
#include "platform/executable.h"
#include "platform/ui/qt_application.h"
#include "tidewatch/check_run.h"
#include "tidewatch/ui/update_question.h"

int main(int argc, char** argv) {
    platform::ui::QtApplication application(argc, argv);
    platform::Application::SetTitle(u"tidewatch");
    // The edition this checker came with is the edition in use.
    const std::optional<tidewatch::Edition> current = tidewatch::Edition::Parse(VELKORIA_EDITION);
    return tidewatch::RunCheck(platform::ExecutableFolder(), *current, tidewatch::AskToUpdate);
}
