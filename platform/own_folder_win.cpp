#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/own_folder.h"
#include "platform/wide_text_win.h"

namespace platform {
namespace {

// One piece of the process's token: the user (TokenUser) or the owner it
// gives what it makes (TokenOwner, the administrators for an elevated
// process). Empty when the token does not tell.
std::vector<BYTE> TokenPart(TOKEN_INFORMATION_CLASS part) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    ::GetTokenInformation(token, part, nullptr, 0, &size);
    std::vector<BYTE> information(size);
    if (size == 0 || !::GetTokenInformation(token, part, information.data(), size, &size)) {
        information.clear();
    }
    ::CloseHandle(token);
    return information;
}

PSID UserSid(std::vector<BYTE>& user) {
    return user.empty() ? nullptr : reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
}

PSID OwnerSid(std::vector<BYTE>& owner) {
    return owner.empty() ? nullptr : reinterpret_cast<TOKEN_OWNER*>(owner.data())->Owner;
}

bool IsOwnedByUser(const std::wstring& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                nullptr, nullptr, nullptr, &security) != ERROR_SUCCESS) {
        return false;
    }
    std::vector<BYTE> user = TokenPart(TokenUser);
    std::vector<BYTE> tokenOwner = TokenPart(TokenOwner);
    const bool own = owner != nullptr &&
                     ((UserSid(user) != nullptr && ::EqualSid(owner, UserSid(user))) ||
                      (OwnerSid(tokenOwner) != nullptr && ::EqualSid(owner, OwnerSid(tokenOwner))));
    ::LocalFree(security);
    return own;
}

}  // namespace

bool IsOwnFolder(const std::string& path) {
    const std::wstring wide = WideText(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && IsOwnedByUser(wide);
}

// Full control for the user alone, for the folder and everything made in it,
// and nothing taken over from the folder above.
bool CreateOwnFolder(const std::string& path) {
    std::vector<BYTE> user = TokenPart(TokenUser);
    wchar_t* sid = nullptr;
    if (UserSid(user) == nullptr || !::ConvertSidToStringSidW(UserSid(user), &sid)) {
        return false;
    }
    const std::wstring rights = std::wstring(L"D:P(A;OICI;FA;;;") + sid + L")";
    ::LocalFree(sid);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            rights.c_str(), SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr)) {
        return false;
    }
    const bool made = ::CreateDirectoryW(WideText(path).c_str(), &attributes) != 0;
    // The caller reads why it failed.
    const DWORD error = ::GetLastError();
    ::LocalFree(attributes.lpSecurityDescriptor);
    ::SetLastError(error);
    return made;
}

bool RemoveOwnFolder(const std::string& path) {
    if (!IsOwnFolder(path)) {
        return false;
    }
    // The removal goes into no link: a link inside goes as a link.
    RemoveFolder(path);
    return ::GetFileAttributesW(WideText(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
           (::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND);
}

}  // namespace platform
