#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <random>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/folder_watches_win.h"
#include "platform/path_text.h"
#include "platform/private_work_folder.h"
#include "platform/system_error_text.h"
#include "platform/temporary_folder.h"
#include "platform/wide_text_win.h"
#include "platform/work_folder_state.h"

namespace platform {
namespace {

constexpr std::string_view kFolderPrefix = "velkoria-check-";
// Made in a folder by its owner and held open without sharing it for as long
// as the owner lives: a folder whose mark opens for no one else has lost its
// owner.
constexpr const char* kOwnedMark = "owned";

// The owner's own, beside what it shares with the interrupt.
struct Ownership {
    HANDLE mark = INVALID_HANDLE_VALUE;
    bool active = false;
    bool interruptTaken = false;
};

Ownership& Owner() {
    static Ownership ownership;
    return ownership;
}

EFCreateError CannotMake(const std::string& folder, DWORD error) {
    return EFCreateError(u"Cannot create a work folder in \"" + PathText(folder) + u"\". " +
                         SystemErrorText(static_cast<int>(error)));
}

std::string MarkOf(const std::string& folder) { return folder + kPathSeparator + kOwnedMark; }

// The names in the folder, but for "." and "..".
std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(name);
        }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

// Removes the folder's content before its mark, and the mark only once nothing
// else is left: a file that something still holds open (under Wine its name
// stays until then) leaves the mark with it, so that the next command
// removes what is left.
void RemoveFolderForGood(const std::string& folder) {
    const std::wstring wide = WideText(folder);
    const std::wstring mark = WideText(kOwnedMark);
    // A file the main thread creates meanwhile can make one removal fall
    // short; once the folder itself is gone nothing can be made in it again.
    for (int attempt = 0; attempt < 100 && PathExists(folder); ++attempt) {
        bool onlyTheMark = true;
        for (const std::wstring& name : NamesIn(wide)) {
            if (name != mark) {
                RemoveFolder(Utf8Text(wide + L"\\" + name));
                onlyTheMark = false;
            }
        }
        if (onlyTheMark) {
            RemoveFolder(folder);
        }
    }
}

// Once an interrupt is acted on, the run goes on over a folder being removed
// beneath it: its lookups fail, and what it would still print is untrue.
void SilenceOutput() {
    const int null = ::_wopen(L"NUL", _O_WRONLY | _O_BINARY);
    if (null >= 0) {
        ::_dup2(null, 1);
        ::_dup2(null, 2);
        ::_close(null);
    }
}

// Called by the system on a thread of its own. An interrupt that comes once
// the folder has gone is taken and let pass: the process is ending by its own
// status.
BOOL WINAPI OnInterrupt(DWORD) {
    WorkFolderState& shared = SharedWorkFolderState();
    std::lock_guard<std::mutex> lock(shared.writing);
    Ownership& owner = Owner();
    if (!owner.active) {
        return TRUE;
    }
    SilenceOutput();
    LetGoOfFolderWatches();
    ::CloseHandle(owner.mark);
    RemoveFolderForGood(shared.folder);
    if (!shared.output.empty()) {
        ::DeleteFileW(WideText(shared.output).c_str());
    }
    // Ends at once, as a signal would: nothing of the run is finished or
    // flushed any more.
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

// Removes the folders of this user's earlier commands whose owner has gone.
// A folder without the mark may belong to a command that is making it right
// now, and stays.
void RemoveAbandonedFolders(const std::string& temp) {
    const std::wstring wideTemp = WideText(temp);
    WIN32_FIND_DATAW entry{};
    const HANDLE search =
        ::FindFirstFileW((wideTemp + WideText(kFolderPrefix) + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
            (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            continue;
        }
        const std::string folder = temp + Utf8Text(entry.cFileName);
        const HANDLE mark = ::CreateFileW(WideText(MarkOf(folder)).c_str(), GENERIC_READ, 0,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (mark != INVALID_HANDLE_VALUE) {
            ::CloseHandle(mark);
            RemoveFolder(folder);
        }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

std::string RandomName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string name;
    for (int i = 0; i < 6; ++i) {
        name.push_back(kLetters[pick(random)]);
    }
    return name;
}

}  // namespace

PrivateWorkFolder::PrivateWorkFolder() {
    const std::optional<std::string> temp = SystemTemporaryFolder();
    if (!temp) {
        throw EFCreateError(u"Cannot create a work folder: there is no temporary folder.");
    }
    RemoveAbandonedFolders(*temp);
    std::string folder;
    DWORD error = ERROR_ALREADY_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_ALREADY_EXISTS; ++attempt) {
        folder = *temp + std::string(kFolderPrefix) + RandomName();
        error = ::CreateDirectoryW(WideText(folder).c_str(), nullptr) ? 0 : ::GetLastError();
    }
    if (error != 0) {
        throw CannotMake(*temp, error);
    }
    // Held without sharing until the owner goes; the system closes it with
    // the process, however it ends.
    const HANDLE mark =
        ::CreateFileW(WideText(MarkOf(folder)).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) {
        error = ::GetLastError();
        RemoveFolder(folder);
        throw CannotMake(folder, error);
    }
    WorkFolderState& shared = SharedWorkFolderState();
    std::lock_guard<std::mutex> lock(shared.writing);
    shared.folder = folder;
    shared.output.clear();
    Ownership& owner = Owner();
    owner.mark = mark;
    owner.active = true;
    if (!owner.interruptTaken) {
        owner.interruptTaken = ::SetConsoleCtrlHandler(OnInterrupt, TRUE) != 0;
    }
}

PrivateWorkFolder::~PrivateWorkFolder() {
    WorkFolderState& shared = SharedWorkFolderState();
    std::lock_guard<std::mutex> lock(shared.writing);
    Ownership& owner = Owner();
    owner.active = false;
    ::CloseHandle(owner.mark);
    owner.mark = INVALID_HANDLE_VALUE;
    RemoveFolderForGood(shared.folder);
}

}  // namespace platform
