#include <windows.h>

#include <aclapi.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/abandoned_replacements.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "platform/wide_text_win.h"
#include "platform/write_all_win.h"

namespace platform {
namespace {

EFCreateError CreateError(const std::string& path, DWORD error) {
    return EFCreateError(u"Cannot create file \"" + PathText(path) + u"\". " +
                         SystemErrorText(static_cast<int>(error)));
}

// Others may read the file while it is written, and remove it, as on Linux.
constexpr DWORD kWriterSharing = FILE_SHARE_READ | FILE_SHARE_DELETE;

void PutFileBytes(const std::string& path, std::string_view bytes, DWORD access, DWORD how) {
    const HANDLE file = ::CreateFileW(WideText(path).c_str(), access, kWriterSharing, nullptr, how,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw CreateError(path, ::GetLastError());
    }
    DWORD error = WriteAll(file, bytes);
    if (!::CloseHandle(file) && error == 0) {
        error = ::GetLastError();
    }
    if (error != 0) {
        throw CreateError(path, error);
    }
}

// FileRenameInfoEx, which the headers name only for a newer _WIN32_WINNT.
const auto kRenameWithFlags = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Gives the open file the name `target`, in place of the file there, with
// the POSIX semantics of Windows 10: also while readers hold that file open.
// False where the system lacks them (older Windows, Wine).
bool RenameOverOpenFile(HANDLE file, const std::wstring& target) {
    const DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = nameBytes;
    std::memcpy(rename->FileName, target.data(), nameBytes);
    return ::SetFileInformationByHandle(file, kRenameWithFlags, rename,
                                        static_cast<DWORD>(buffer.size())) != 0;
}

// The rename of older systems, which a file held open refuses to replace:
// tried again while a reader holds it, which is never for long, for up to
// two seconds. The error code of a failure, else 0.
DWORD RenameWhenUnused(const std::wstring& from, const std::wstring& to) {
    const ULONGLONG giveUp = ::GetTickCount64() + 2000;
    for (;;) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return 0;
        }
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            ::GetTickCount64() > giveUp) {
            return error;
        }
        ::Sleep(1);
    }
}

DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

bool IsFolderEntry(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Removes one entry that is no folder to go into: a file, or a link (a
// folder's link is removed as a folder, and never followed).
void RemoveEntry(const std::wstring& path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetFileAttributesW(path.c_str(),
                             attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    if (IsFolderEntry(attributes)) {
        ::RemoveDirectoryW(path.c_str());
    } else {
        ::DeleteFileW(path.c_str());
    }
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if (IsFolderEntry(entry.dwFileAttributes) && !IsLink(entry.dwFileAttributes)) {
                RemoveTree(path);
            } else {
                RemoveEntry(path, entry.dwFileAttributes);
            }
        } while (::FindNextFileW(search, &entry));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    PutFileBytes(path, bytes, GENERIC_WRITE, CREATE_ALWAYS);
}

void AppendFileBytes(const std::string& path, std::string_view bytes) {
    PutFileBytes(path, bytes, FILE_APPEND_DATA, OPEN_ALWAYS);
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    const std::wstring wide = WideText(path);
    const DWORD existing = AttributesOf(wide);
    if (existing == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            throw CreateError(path, error);
        }
    } else if (IsFolderEntry(existing) && !IsLink(existing)) {
        // A folder is no file to replace; a link is replaced, never followed.
        throw CreateError(path, ERROR_DIRECTORY);
    }
    RemoveAbandonedReplacements(path);
    // A name of this process's own beside the file, so that the rename stays
    // within one volume. The new file goes again on every way out but the
    // one where it has taken the file's name, an exception's included.
    struct NewFileBeside {
        std::wstring name;
        HANDLE file = INVALID_HANDLE_VALUE;
        bool named = false;
        ~NewFileBeside() {
            if (file != INVALID_HANDLE_VALUE) {
                ::CloseHandle(file);
            }
            if (!named && !name.empty()) {
                ::DeleteFileW(name.c_str());
            }
        }
    } replacement;
    for (int attempt = 0; replacement.file == INVALID_HANDLE_VALUE; ++attempt) {
        replacement.name = wide + L"." + std::to_wstring(::GetCurrentProcessId()) + L"." +
                           std::to_wstring(attempt) + L".tmp";
        replacement.file = ::CreateFileW(replacement.name.c_str(), GENERIC_WRITE | DELETE, 0,
                                         nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (replacement.file == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            replacement.name.clear();  // another's, or none
            if (error != ERROR_FILE_EXISTS || attempt == 99) {
                throw CreateError(path, error);
            }
        }
    }
    DWORD error = WriteAll(replacement.file, bytes);
    // On disk before it takes the name, so that a crash leaves the old file
    // or the whole new one.
    if (error == 0 && !::FlushFileBuffers(replacement.file)) {
        error = ::GetLastError();
    }
    replacement.named = error == 0 && RenameOverOpenFile(replacement.file, wide);
    const bool closed = ::CloseHandle(replacement.file) != 0;
    replacement.file = INVALID_HANDLE_VALUE;
    if (!closed && error == 0 && !replacement.named) {
        error = ::GetLastError();
    }
    if (error == 0 && !replacement.named) {
        error = RenameWhenUnused(replacement.name, wide);
        replacement.named = error == 0;
    }
    if (error != 0) {
        throw CreateError(path, error);
    }
}

std::unique_ptr<NewFile> NewFile::Create(const std::string& path) {
    // The link itself counts as something at the path, even one whose target is gone.
    const HANDLE file =
        ::CreateFileW(WideText(path).c_str(), GENERIC_WRITE, kWriterSharing, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return nullptr;
        }
        throw CreateError(path, error);
    }
    return std::unique_ptr<NewFile>(new NewFile(path, file));
}

NewFile::~NewFile() {
    if (descriptor_ != kNoHandle) {
        ::CloseHandle(descriptor_);
        ::DeleteFileW(WideText(path_).c_str());
    }
}

void NewFile::Write(std::string_view bytes) {
    if (const DWORD error = WriteAll(descriptor_, bytes)) {
        throw CreateError(path_, error);
    }
}

void NewFile::Keep() {
    const HANDLE file = descriptor_;
    descriptor_ = kNoHandle;
    if (!::CloseHandle(file)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(WideText(path_).c_str());
        throw CreateError(path_, error);
    }
}

bool PathExists(const std::string& path) {
    return AttributesOf(WideText(path)) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(WideText(path));
    return attributes != INVALID_FILE_ATTRIBUTES && IsFolderEntry(attributes);
}

bool IsWritableFolder(const std::string& path) {
    if (!IsFolder(path)) {
        return false;
    }
    const std::wstring wide = WideText(path);
    // A read-only volume, such as a CD, refuses every new file.
    wchar_t volume[MAX_PATH + 1];
    DWORD flags = 0;
    if (::GetVolumePathNameW(wide.c_str(), volume, MAX_PATH + 1) &&
        ::GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
        (flags & FILE_READ_ONLY_VOLUME) != 0) {
        return false;
    }
    // The folder's rights, asked for this process's user as it runs.
    PSECURITY_DESCRIPTOR security = nullptr;
    if (::GetNamedSecurityInfoW(
            wide.c_str(), SE_FILE_OBJECT,
            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
            nullptr, nullptr, nullptr, nullptr, &security) != ERROR_SUCCESS) {
        return true;
    }
    bool writable = true;
    HANDLE process = nullptr;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process)) {
        if (::DuplicateToken(process, SecurityImpersonation, &token)) {
            GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                       FILE_ALL_ACCESS};
            DWORD wanted = FILE_ADD_FILE;
            ::MapGenericMask(&wanted, &mapping);
            PRIVILEGE_SET privileges{};
            DWORD privilegesSize = sizeof privileges;
            DWORD granted = 0;
            BOOL allowed = FALSE;
            if (::AccessCheck(security, token, wanted, &mapping, &privileges, &privilegesSize,
                              &granted, &allowed)) {
                writable = allowed != FALSE;
            }
            ::CloseHandle(token);
        }
        ::CloseHandle(process);
    }
    ::LocalFree(security);
    return writable;
}

bool CreateFolder(const std::string& path) {
    return ::CreateDirectoryW(WideText(path).c_str(), nullptr) != 0;
}

bool SetCurrentFolder(const std::string& path) {
    return ::SetCurrentDirectoryW(WideText(path).c_str()) != 0;
}

void RemoveFolder(const std::string& path) {
    const std::wstring wide = WideText(path);
    const DWORD attributes = AttributesOf(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    if (IsFolderEntry(attributes) && !IsLink(attributes)) {
        RemoveTree(wide);
    } else {
        RemoveEntry(wide, attributes);
    }
}

}  // namespace platform
