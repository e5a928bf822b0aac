#include <windows.h>

#include <shellapi.h>

#include "platform/document_open.h"
#include "platform/wide_text_win.h"

namespace platform {

// The shell's "open", which hands a document or an address to the program
// associated with it and refuses a document that is not there or whose type
// no program is associated with.
bool SystemOpenDocument(const std::string& target, const std::string& workingFolder) {
    const std::wstring folder = WideText(workingFolder);
    const HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", WideText(target).c_str(), nullptr,
                        folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace platform
