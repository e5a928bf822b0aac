#include <windows.h>

#include "platform/files.h"
#include "platform/temporary_folder.h"
#include "platform/wide_text_win.h"

namespace platform {

// The folder that Windows keeps for the user's temporary files (%TMP%,
// %TEMP% or the profile's own), in the user's profile and closed to other
// users there.
std::optional<std::string> SystemTemporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        return std::nullopt;
    }
    const std::string path = Utf8Text(std::wstring_view(folder, length));
    if (!IsFolder(path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace platform
