#include "diagnosis/match_level_cache.h"

#include "platform/files.h"

namespace velkoria {

MatchLevel MatchLevelCache::Read(const std::string& programFolder, TextList& lines) {
    if (programFolder != programFolder_ || nativePath_.empty()) {
        programFolder_ = programFolder;
        nativePath_ = platform::NativePath(OptionsFilePath(programFolder)).string();
        identity_.reset();
    }
    const std::optional<platform::FileIdentity> identity = platform::IdentifyFile(nativePath_);
    if (identity && identity == identity_) {
        return level_;
    }
    identity_.reset();
    level_ = ReadMatchLevel(programFolder, lines);
    identity_ = platform::IdentifyFile(nativePath_);
    return level_;
}

}  // namespace velkoria
