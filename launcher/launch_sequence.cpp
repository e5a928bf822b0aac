#include "launcher/launch_sequence.h"

#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/own_folder.h"
#include "platform/path_text.h"
#include "platform/program_start.h"
#include "platform/sleep.h"
#include "platform/temporary_folder.h"
#include "platform/top_level_window.h"
#include "text/lines.h"
#include "text/text_encoding.h"

namespace launcher {
namespace {

constexpr char kProgramFile[] = "velkoria";

// "velkoria" in the user's temporary folder; empty without one.
std::string HandoverFolderPath() {
    const std::optional<std::string> temporary = platform::TemporaryFolder();
    return temporary ? *temporary + platform::kPathSeparator + "velkoria" : std::string();
}

// The install folder: the file's first line, read by its byte-order mark,
// otherwise as code page 932.
std::string InstallFolder(const std::string& handoverFolder) {
    const text::DecodedText saved = text::DecodeText(platform::ReadFileBytes(
        handoverFolder + platform::kPathSeparator + "my_app_save_path.dat"));
    return platform::PathFromText(text::FirstLine(std::u16string_view(saved.text)));
}

void BringWindowToFront() {
    for (int i = 0; i < kSearchTries; ++i) {
        if (platform::RaiseWindowTitled(kSearchTitle)) {
            return;
        }
        platform::Sleep(kSearchPauseMilliseconds);
    }
}

}  // namespace

int RunLauncher() {
    std::string programPath;
    try {
        platform::SetCurrentFolder(platform::ExecutableFolder());
        const std::string folder = HandoverFolderPath();
        if (folder.empty() || !platform::IsOwnFolder(folder)) {
            return 0;
        }
        platform::ShowMessageBox(
            {nullptr, u"「Velkoria」の更新が完了しました！\n最新の「Velkoria」を起動します。",
             u"情報", platform::MessageIcon::Information, platform::MessageButtons::Ok, true});
        programPath = InstallFolder(folder) + platform::kPathSeparator + kProgramFile;
        platform::StartProgram(programPath);
        BringWindowToFront();
        return 0;
    } catch (const platform::Exception& failure) {
        platform::Application::ShowException(failure);
    } catch (...) {
    }
    platform::StartProgram(programPath);
    return 1;
}

}  // namespace launcher
