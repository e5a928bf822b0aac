#include <windows.h>

#include "platform/abandoned_replacements.h"

namespace platform {

// A process that has ended but whose object someone still holds has an exit
// code; one of another user's that may not be asked counts as running.
bool ProcessRuns(std::uint32_t id) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool runs = !::GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    ::CloseHandle(process);
    return runs;
}

// Windows' access list decides whether this user may remove it.
void RemoveAbandonedFile(const std::filesystem::path& file) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
        ::DeleteFileW(file.c_str());
    }
}

}  // namespace platform
