#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "platform/files.h"

namespace velkoria {

// A setting read from its file for one record after another: while the file
// is the same file with the same size and modification time as at the last
// read, the value read then still holds and the file is not read again. Any
// change, and the next record reads (and if need be repairs) it afresh.
template <typename Value>
class SettingCache {
  public:
    // `changes` tells when the file must be asked again; its owner polls
    // it. `pathOf` gives the file's path under a program folder.
    SettingCache(platform::ChangeMonitor& changes, std::string (*pathOf)(const std::string&))
        : changes_(changes), pathOf_(pathOf) {}

    // The value `read` gives for the file under `programFolder`, read again
    // only after the file has changed. A failing read throws and keeps nothing.
    template <typename Read>
    Value Get(const std::string& programFolder, Read read) {
        if (programFolder != programFolder_ || !watch_) {
            programFolder_ = programFolder;
            watch_ = std::make_unique<platform::FileWatch>(pathOf_(programFolder), changes_);
            known_ = false;
        }
        // No file is a state like any other: a file that appears changes it.
        const std::optional<platform::FileIdentity> identity = watch_->Identity();
        if (known_ && identity == identity_) {
            return value_;
        }
        // The identity seen before the read: a change made while reading
        // shows at the next record. A repair write costs one more read, no more.
        known_ = false;
        value_ = read();
        identity_ = identity;
        known_ = true;
        return value_;
    }

  private:
    platform::ChangeMonitor& changes_;
    std::string (*pathOf_)(const std::string&);
    std::string programFolder_;
    std::unique_ptr<platform::FileWatch> watch_;
    bool known_ = false;  // whether value_ and identity_ hold a read
    std::optional<platform::FileIdentity> identity_;
    Value value_{};
};

}  // namespace velkoria
