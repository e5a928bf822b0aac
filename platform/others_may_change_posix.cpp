/*
 * Judges a path by the owner and write bits that stat() reports.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/others_may_change.h"

namespace platform {

bool OthersMayChange(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only ENOENT means nothing is there; EACCES, for one, gives true.
        return errno != ENOENT;
    }
    const bool trustedOwner = st.st_uid == ::geteuid() || st.st_uid == 0;
    return !trustedOwner || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace platform
