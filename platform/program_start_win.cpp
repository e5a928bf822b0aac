#include <windows.h>

#include <shellapi.h>

#include "platform/program_start.h"
#include "platform/wide_text_win.h"

namespace platform {

bool SystemStartProgram(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::wstring file = WideText(path);
    // A bare name is a file of the current folder, never one the shell finds
    // on the search path.
    if (file.find_first_of(L"\\/:") == std::wstring::npos) {
        file.insert(0, L".\\");
    }
    const HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform
