#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// The identity of the file at a native path; none when nothing readable is there.
std::optional<FileIdentity> IdentifyFile(const std::string& nativePath);

}  // namespace platform
