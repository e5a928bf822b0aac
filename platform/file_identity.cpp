#include "platform/file_identity.h"

namespace platform {

std::optional<FileIdentity> FileWatch::Identity() {
    static const bool prompt = ChangeMonitor::ReportsArePrompt();
    std::optional<FileStamp> stamp;
    if (known_ && followed_ && monitor_.Generation() == generation_) {
        if (prompt) {
            return identity_;
        }
        stamp = StampFile(path_);
        if (stamp == stamp_) {
            return identity_;
        }
    } else if (!prompt) {
        stamp = StampFile(path_);
    }
    // Follow before asking, so that no change can fall between the answer
    // and the following; the stamp is taken before the identity for the
    // same reason.
    if (!followed_) {
        followed_ = monitor_.Follow(path_);
    }
    generation_ = monitor_.Generation();
    stamp_ = stamp;
    const bool wasMissing = known_ && !identity_;
    const std::optional<FileIdentity> previous = identity_;
    identity_ = IdentifyFile(path_);
    known_ = true;
    // Another file under the name, or one made where there was none, is
    // followed anew for its own content.
    if (identity_ && (wasMissing || (previous && identity_->inode != previous->inode))) {
        followed_ = monitor_.Follow(path_);
    }
    return identity_;
}

}  // namespace platform
