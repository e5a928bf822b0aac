#include <windows.h>

#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/path_text.h"
#include "platform/wide_text_win.h"

namespace platform {
namespace {

EFOpenError OpenError(const std::string& path, std::u16string_view reason) {
    return EFOpenError(u"Cannot open file \"" + PathText(path) + u"\". " + std::u16string(reason));
}

}  // namespace

std::unique_ptr<FileReader> FileReader::OpenExisting(const std::string& path) {
    // Others may go on reading, writing, renaming and removing it, as on Linux.
    const HANDLE file = ::CreateFileW(WideText(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw OpenError(path, SystemErrorText(::GetLastError()));
    }
    // A named pipe or a device in a file's place is turned down at once.
    LARGE_INTEGER size{};
    const bool regular = ::GetFileType(file) == FILE_TYPE_DISK;
    if (!regular || !::GetFileSizeEx(file, &size)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        throw OpenError(path, regular ? SystemErrorText(error) : u"It is not a regular file.");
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
            const DWORD error = ::GetLastError();
            throw EFOpenError(u"Cannot read file \"" + PathText(path_) + u"\". " +
                              SystemErrorText(error));
        }
        if (got == 0) {
            break;
        }
        size += got;
    }
    return size;
}

}  // namespace platform
