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

CheckerAnswer AwaitCheckerAnswer(const HandoverFolder& folder,
                                 const platform::StartedProgram& checker) {
    for (;;) {
        // Asked first, so that an answer given just before the end is seen.
        const bool ended = checker.HasEnded();
        if (!platform::IsOwnFolder(folder.path)) {
            return CheckerAnswer::NoUpdate;
        }
        if (platform::IsOwnFolder(folder.updatePath)) {
            return CheckerAnswer::InstallUpdate;
        }
        if (ended) {
            platform::RemoveOwnFolder(folder.path);
            return CheckerAnswer::NoAnswer;
        }
        platform::Application::WaitForMessages(kCheckerPollMilliseconds);
    }
}

}  // namespace velkoria
