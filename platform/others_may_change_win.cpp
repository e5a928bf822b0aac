#include <windows.h>

#include <aclapi.h>

#include <vector>

#include "platform/others_may_change.h"
#include "platform/wide_text_win.h"

namespace platform {
namespace {

// Rights that change what the object is or holds, or who may.
constexpr ACCESS_MASK kChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                                        FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER |
                                        GENERIC_WRITE | GENERIC_ALL;

// This user, the owner its token gives what it makes (the administrators
// for an elevated process), the administrators and the system itself.
class TrustedAccounts {
  public:
    TrustedAccounts() {
        HANDLE token = nullptr;
        if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
            user_ = TokenPart(token, TokenUser);
            owner_ = TokenPart(token, TokenOwner);
            ::CloseHandle(token);
        }
        for (const WELL_KNOWN_SID_TYPE type : {WinBuiltinAdministratorsSid, WinLocalSystemSid}) {
            std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
            DWORD size = static_cast<DWORD>(sid.size());
            if (::CreateWellKnownSid(type, nullptr, sid.data(), &size)) {
                wellKnown_.push_back(std::move(sid));
            }
        }
    }

    bool Holds(PSID sid) {
        if (sid == nullptr || !::IsValidSid(sid)) {
            return false;
        }
        if (!user_.empty() &&
            ::EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid)) {
            return true;
        }
        if (!owner_.empty() &&
            ::EqualSid(sid, reinterpret_cast<TOKEN_OWNER*>(owner_.data())->Owner)) {
            return true;
        }
        for (std::vector<BYTE>& known : wellKnown_) {
            if (::EqualSid(sid, known.data())) {
                return true;
            }
        }
        return false;
    }

  private:
    static std::vector<BYTE> TokenPart(HANDLE token, TOKEN_INFORMATION_CLASS part) {
        DWORD size = 0;
        ::GetTokenInformation(token, part, nullptr, 0, &size);
        std::vector<BYTE> information(size);
        if (size == 0 || !::GetTokenInformation(token, part, information.data(), size, &size)) {
            information.clear();
        }
        return information;
    }

    std::vector<BYTE> user_;
    std::vector<BYTE> owner_;
    std::vector<std::vector<BYTE>> wellKnown_;
};

}  // namespace

// Windows tells who may change a file by its owner and its access list: an
// owner other than a trusted account, no list at all (everyone may do
// anything), or an entry that lets anyone else write, remove or take it over.
bool OthersMayChange(const std::string& path) {
    PSID owner = nullptr;
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    const DWORD error =
        ::GetNamedSecurityInfoW(WideText(path).c_str(), SE_FILE_OBJECT,
                                OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                nullptr, &access, nullptr, &security);
    if (error != ERROR_SUCCESS) {
        return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    }
    TrustedAccounts trusted;
    bool changeable = !trusted.Holds(owner) || access == nullptr;
    for (WORD i = 0; !changeable && i < access->AceCount; ++i) {
        void* entry = nullptr;
        if (!::GetAce(access, i, &entry)) {
            changeable = true;
            break;
        }
        const auto* header = static_cast<ACE_HEADER*>(entry);
        // An entry only for what is made inside never applies to the object.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) {
            continue;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        changeable = (allowed->Mask & kChangingRights) != 0 &&
                     !trusted.Holds(reinterpret_cast<PSID>(&allowed->SidStart));
    }
    ::LocalFree(security);
    return changeable;
}

}  // namespace platform
