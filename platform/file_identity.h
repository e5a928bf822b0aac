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

// What a glance at a file tells, cheaper than its identity where the system
// must open the file for that: it changes with the file's content, and with
// another file put in its place unless that one has the same size and the
// same times to the file system's step.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t madeOrChanged = 0;  // made on Windows, status changed on Linux
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at a native path; none when no regular file is there.
std::optional<FileStamp> StampFile(const std::string& nativePath);

// Follows the file at one native path through a change monitor, and asks the
// file system for its identity only when the monitor has seen a change since
// the last answer, or cannot follow the file. Where the monitor's reports may
// come late, each answer also glances at the file's stamp, so that a change
// made before the poll is never missed. The owner of the monitor polls it
// before asking.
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
    std::optional<FileStamp> stamp_;  // where reports may come late
};

}  // namespace platform
