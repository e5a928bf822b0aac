#include "platform/file_identity.h"

namespace platform {

std::optional<FileIdentity> FileWatch::Identity() {
    if (known_ && followed_ && monitor_.Generation() == generation_) {
        return identity_;
    }
    // Follow before asking, so that no change can fall between the answer
    // and the following.
    if (!followed_) {
        followed_ = monitor_.Follow(path_);
    }
    generation_ = monitor_.Generation();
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
