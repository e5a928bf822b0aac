#include "shell/handover_folder.h"

#include "platform/application.h"
#include "platform/files.h"
#include "platform/own_folder.h"
#include "platform/temporary_folder.h"

namespace velkoria {

std::optional<HandoverFolder> LocateHandoverFolder() {
    const std::optional<std::string> temporary = platform::TemporaryFolder();
    if (!temporary) {
        return std::nullopt;
    }
    // The temporary folder keeps its trailing separator, as the system gives
    // it; the doubled separator names the same folder.
    std::string path = *temporary + platform::kPathSeparator + "velkoria";
    std::string update = path + platform::kPathSeparator + "update";
    return HandoverFolder{std::move(path), std::move(update)};
}

CheckerAnswer AwaitCheckerAnswer(const HandoverFolder& folder) {
    while (platform::IsOwnFolder(folder.path)) {
        if (platform::IsOwnFolder(folder.updatePath)) {
            return CheckerAnswer::InstallUpdate;
        }
        platform::Application::WaitForMessages(kCheckerPollMilliseconds);
    }
    return CheckerAnswer::NoUpdate;
}

}  // namespace velkoria
