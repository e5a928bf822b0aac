/*
 * Carries an update over to the new edition: it finds the install folder through a saved file,
 * checks that a program is there, starts it and raises its window. Control runs straight down
 * RunLauncher, which returns early when a step says no, while a thrown error goes to the handlers
 * at its end. The program path is declared outside the try block, so those handlers can still use
 * it.
 */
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

// The install folder: the file's first line. A byte-order mark says how the
// line is written; without one it is the folder's name byte for byte, as the
// version checker leaves it, whatever those bytes would read as.
std::string InstallFolder(const std::string& handoverFolder) {
    const std::string saved =
        platform::ReadFileBytes(handoverFolder + platform::kPathSeparator + "my_app_save_path.dat");
    // These bytes reach the path undecoded, so a folder whose name is no valid UTF-8, such as
    // "caf\xE9", still matches the one on disk.
    if (text::DetectEncoding(saved) == text::TextEncoding::Ansi) {
        return std::string(text::FirstLine(std::string_view(saved)));
    }
    const text::DecodedText decoded = text::DecodeText(saved);
    return platform::PathFromText(text::FirstLine(std::u16string_view(decoded.text)));
}

void ReportFailure(const std::u16string& text) {
    platform::ShowMessageBox({nullptr, text, u"エラー", platform::MessageIcon::Error,
                              platform::MessageButtons::Ok, true});
}

void BringWindowToFront() {
    // A pause follows each failed look, the last one too, so 100 tries at 100 ms give up after
    // about ten seconds. Giving up is not reported to the caller.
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
        // A link standing in the folder's place counts as no folder, before anything is read
        // through it.
        if (folder.empty() || !platform::IsOwnFolder(folder)) {
            return 0;
        }
        platform::ShowMessageBox(
            {nullptr, u"「Velkoria」の更新が完了しました！\n最新の「Velkoria」を起動します。",
             u"情報", platform::MessageIcon::Information, platform::MessageButtons::Ok, true});
        // If InstallFolder throws, this assignment never happens and the path stays empty.
        programPath = InstallFolder(folder) + platform::kPathSeparator + kProgramFile;
        if (!platform::IsProgramFile(programPath)) {
            ReportFailure(u"新しい版の「Velkoria」が見つからないため、起動できません。\n「" +
                          platform::PathText(programPath) + u"」");
            return 1;
        }
        if (!platform::StartProgram(programPath)) {
            ReportFailure(u"新しい版の「Velkoria」を起動できません。\n「" +
                          platform::PathText(programPath) + u"」");
            return 1;
        }
        BringWindowToFront();
        return 0;
    } catch (const platform::Exception& failure) {
        platform::Application::ShowException(failure);
    } catch (...) {
    }
    // Reached from the two handlers only, since the try block returns on every path that does not
    // throw.
    platform::StartProgram(programPath);
    return 1;
}

}  // namespace launcher
