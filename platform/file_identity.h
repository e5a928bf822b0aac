#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/change_monitor.h"

namespace platform {

// What tells one state of a file from another without reading it: the same
// file, unchanged, keeps all four.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at a native path; none when no regular file is there.
std::optional<FileIdentity> IdentifyFile(const std::string& nativePath);

// Follows the file at one native path through a change monitor, and asks the
// file system for its identity only when the monitor has seen a change since
// the last answer, or cannot follow the file. The owner of the monitor polls
// it before asking.
class FileWatch {
  public:
    FileWatch(std::string nativePath, ChangeMonitor& monitor)
        : path_(std::move(nativePath)), monitor_(monitor) {}

    std::optional<FileIdentity> Identity();

  private:
    std::string path_;
    ChangeMonitor& monitor_;
    bool followed_ = false;
    bool known_ = false;
    std::uint64_t generation_ = 0;
    std::optional<FileIdentity> identity_;
};

}  // namespace platform
