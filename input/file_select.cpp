/*
 * Completes the caller's dialog request, runs the dialog and keeps the chosen file as path text.
 */
#include "input/file_select.h"

#include <filesystem>
#include <system_error>

#include "platform/desktop_folder.h"
#include "platform/path_text.h"

namespace velkoria {

bool FileSelect::Select(platform::OpenFileDialog& dialog) {
    std::error_code error;
    const std::filesystem::path currentFolder = std::filesystem::current_path(error);
    dialog.initialFolder = platform::PathText(platform::DesktopFolder());
    dialog.fileName.clear();
    // The defaults are written into the caller's object and remain there after the call.
    if (dialog.filter.empty()) {
        dialog.filter = u"すべてのファイル(*.*)|*.*";
    }
    if (dialog.title.empty()) {
        dialog.title = u"ファイルの参照";
    }
    const std::optional<std::u16string> chosen = platform::RunOpenFileDialog(dialog);
    if (!chosen) {
        return false;
    }
    Path = platform::PathFromText(*chosen);
    // Had the folder not been readable, currentFolder would be empty and name nothing to return
    // to.
    if (!error) {
        std::filesystem::current_path(currentFolder, error);
    }
    return true;
}

}  // namespace velkoria
