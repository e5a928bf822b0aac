#include <windows.h>

#include <shellapi.h>

#include <memory>

#include "platform/program_start.h"
#include "platform/wide_text_win.h"

namespace platform {

std::optional<StartedProgram> SystemStartProgram(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    std::wstring file = WideText(path);
    // A bare name is a file of the current folder, never one the shell finds
    // on the search path.
    if (file.find_first_of(L"\\/:") == std::wstring::npos) {
        file.insert(0, L".\\");
    }
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    start.lpVerb = L"open";
    start.lpFile = file.c_str();
    start.nShow = SW_SHOW;
    if (!::ShellExecuteExW(&start)) {
        return std::nullopt;
    }
    // The process is watched through its handle; a start the shell handed
    // on elsewhere gives none, and is never known to have ended.
    if (start.hProcess == nullptr) {
        return StartedProgram([] { return false; });
    }
    const std::shared_ptr<void> process(start.hProcess, ::CloseHandle);
    return StartedProgram(
        [process] { return ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; });
}

}  // namespace platform
