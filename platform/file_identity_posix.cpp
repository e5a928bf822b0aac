/*
 * Reads a file's metadata with stat, without opening the file. Symbolic links are followed, so the
 * answer describes their target; a folder, a dangling link or a failed call gives none.
 */
#include <sys/stat.h>

#include "platform/file_identity.h"

namespace platform {

std::optional<FileIdentity> IdentifyFile(const std::string& nativePath) {
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2'000'000'005.
    return FileIdentity{
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<FileStamp> StampFile(const std::string& nativePath) {
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    // Setting the modification time back itself moves the status change time, so a rewrite that
    // restores the old st_mtim can still show.
    return FileStamp{static_cast<std::uint64_t>(st.st_size), nanoseconds(st.st_mtim),
                     nanoseconds(st.st_ctim)};
}

}  // namespace platform
