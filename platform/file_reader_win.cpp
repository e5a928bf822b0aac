#include <windows.h>

#include <algorithm>

#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "platform/wide_text_win.h"

// Windows' error for an operation that a folder does not support, which
// mingw-w64's headers lack.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif

namespace platform {
namespace {

std::u16string Reason(DWORD error) { return SystemErrorText(static_cast<int>(error)); }

EFOpenError ReadError(const std::string& path, DWORD error) {
    return EFOpenError(u"Cannot read file \"" + PathText(path) + u"\". " + Reason(error));
}

}  // namespace

std::unique_ptr<FileReader> FileReader::Open(const std::string& path, std::u16string& reason) {
    const std::wstring wide = WideText(path);
    // Others may go on reading, writing, renaming and removing it, as on Linux.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder opens for no one as a file; it is told as a folder.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        const bool folder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        reason = Reason(folder ? ERROR_DIRECTORY_NOT_SUPPORTED : error);
        return nullptr;
    }
    // A named pipe or a device in a file's place is turned down at once.
    LARGE_INTEGER size{};
    const bool regular = ::GetFileType(file) == FILE_TYPE_DISK;
    if (!regular || !::GetFileSizeEx(file, &size)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        reason = regular ? Reason(error) : kNotARegularFile;
        return nullptr;
    }
    return std::unique_ptr<FileReader>(
        new FileReader(path, file, static_cast<std::uint64_t>(size.QuadPart)));
}

FileReader::~FileReader() { ::CloseHandle(descriptor_); }

std::size_t FileReader::Read(char* into, std::size_t most) {
    std::size_t size = 0;
    while (size < most) {
        constexpr std::size_t kLargestRead = 1 << 30;
        DWORD got = 0;
        if (!::ReadFile(descriptor_, into + size,
                        static_cast<DWORD>(std::min(most - size, kLargestRead)), &got, nullptr)) {
            throw ReadError(path_, ::GetLastError());
        }
        if (got == 0) {
            break;
        }
        size += got;
    }
    return size;
}

void FileReader::Rewind() {
    if (!::SetFilePointerEx(descriptor_, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        throw ReadError(path_, ::GetLastError());
    }
}

}  // namespace platform
