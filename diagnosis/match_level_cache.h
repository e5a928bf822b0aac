#pragma once

#include <memory>
#include <optional>
#include <string>

#include "input/text_list.h"
#include "options/options_file.h"
#include "platform/file_identity.h"

namespace velkoria {

// ReadMatchLevel for one record after another: while the options file is the
// same file with the same size and modification time as at the last read,
// the level read then still holds and the file is not read again. Any
// change, and the next record reads (and if need be repairs) it afresh.
class MatchLevelCache {
  public:
    // `changes` tells when the file must be asked again; its owner polls it.
    explicit MatchLevelCache(platform::ChangeMonitor& changes) : changes_(changes) {}

    MatchLevel Read(const std::string& programFolder, TextList& lines);

  private:
    platform::ChangeMonitor& changes_;
    std::string programFolder_;
    std::unique_ptr<platform::FileWatch> watch_;
    std::optional<platform::FileIdentity> identity_;
    MatchLevel level_ = MatchLevel::All;
};

}  // namespace velkoria
