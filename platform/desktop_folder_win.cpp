/*
 * Asks the shell for the desktop folder and converts its wide path to UTF-8.
 */
#include <windows.h>

#include <shlobj.h>

#include "platform/desktop_folder.h"
#include "platform/wide_text_win.h"

namespace platform {

std::string SystemDesktopFolder() {
    // The shell allocates this text and the caller must free it, even after a failure; freeing
    // null does nothing.
    wchar_t* folder = nullptr;
    std::string path;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder))) {
        path = Utf8Text(folder);
    }
    ::CoTaskMemFree(folder);
    return path;
}

}  // namespace platform
