/*
 * Looks up a file by path through the Win32 API in two ways, both giving nothing for a folder or a
 * failed call. IdentifyFile opens a handle to get the volume serial and file index, while
 * StampFile asks by path for size and times alone.
 */
#include <windows.h>

#include "platform/file_identity.h"
#include "platform/wide_text_win.h"

namespace platform {
namespace {

// Widened before the shift, as shifting a 32-bit DWORD by 32 is undefined; high 1 and low 5 give
// 4294967301.
std::uint64_t Join(DWORD high, DWORD low) { return static_cast<std::uint64_t>(high) << 32 | low; }

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& nativePath) {
    const HANDLE file = ::CreateFileW(WideText(nativePath).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // Kept in a variable so that the handle is closed once, whether the call worked or not.
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    // The last write in 100-nanosecond steps.
    const std::uint64_t written =
        Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return FileIdentity{info.dwVolumeSerialNumber, Join(info.nFileIndexHigh, info.nFileIndexLow),
                        Join(info.nFileSizeHigh, info.nFileSizeLow),
                        static_cast<std::int64_t>(written * 100)};
}

std::optional<FileStamp> StampFile(const std::string& nativePath) {
    // The attributes come from the folder's entry, without opening the file.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(WideText(nativePath).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    // Times stay in FILETIME's 100-nanosecond steps here, while IdentifyFile multiplies its time
    // by 100.
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>(Join(time.dwHighDateTime, time.dwLowDateTime));
    };
    return FileStamp{Join(data.nFileSizeHigh, data.nFileSizeLow), ticks(data.ftLastWriteTime),
                     ticks(data.ftCreationTime)};
}

}  // namespace platform
