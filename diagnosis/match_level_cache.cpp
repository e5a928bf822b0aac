#include "diagnosis/match_level_cache.h"

#include "platform/files.h"

namespace velkoria {

MatchLevel MatchLevelCache::Read(const std::string& programFolder, TextList& lines) {
    if (programFolder != programFolder_ || !watch_) {
        programFolder_ = programFolder;
        watch_ = std::make_unique<platform::FileWatch>(OptionsFilePath(programFolder), changes_);
        identity_.reset();
    }
    const std::optional<platform::FileIdentity> identity = watch_->Identity();
    if (identity && identity == identity_) {
        return level_;
    }
    // The identity seen before the read: a change made while reading shows
    // at the next record. A repair write costs one more read, no more.
    identity_.reset();
    level_ = ReadMatchLevel(programFolder, lines);
    identity_ = identity;
    return level_;
}

}  // namespace velkoria
