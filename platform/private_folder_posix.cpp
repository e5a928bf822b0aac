/*
 * Tries to create the folder, then judges what stands at the path, so a failed mkdir needs no
 * handling.
 */
#include "platform/private_folder_posix.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool MakePrivateFolder(const std::string& path) {
    ::mkdir(path.c_str(), 0700);
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace platform
