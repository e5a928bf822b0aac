/*
 * Finds the user's local application data folder through the shell and settles on a subfolder of
 * it, reusing one that IsOwnFolder accepts before trying to make it.
 */
#include <windows.h>

#include <shlobj.h>

#include "platform/cache_folder.h"
#include "platform/own_folder.h"
#include "platform/wide_text_win.h"

namespace platform {

std::optional<std::string> SystemCacheFolder() {
    wchar_t* folder = nullptr;
    std::string local;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) {
        local = Utf8Text(folder);
    }
    ::CoTaskMemFree(folder);
    // Also reached when the shell call failed, which leaves the text empty.
    if (local.empty()) {
        return std::nullopt;
    }
    const std::string own = local + "\\velkoria";
    if (IsOwnFolder(own) || CreateOwnFolder(own)) {
        return own;
    }
    return std::nullopt;
}

}  // namespace platform
