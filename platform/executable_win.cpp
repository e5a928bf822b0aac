/*
 * Fetches the executable's full path into a growing buffer, then cuts off the file name.
 */
#include <windows.h>

#include "platform/executable.h"
#include "platform/wide_text_win.h"

namespace platform {

std::string ExecutableFolder() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length == 0) {
            return {};
        }
        // A length equal to the buffer's size means a truncated path, so the buffer doubles and
        // the call is repeated: 260, 520, 1040 characters.
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    return Utf8Text(file.substr(0, file.find_last_of(L"\\/")));
}

}  // namespace platform
