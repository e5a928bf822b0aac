#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "postal/shared_work_files.h"
#include "postal/work_file_content.h"

namespace velkoria {

// Keeps what each work file held while the file stays the same file with the
// same size and modification time; any change, and the next lookup reads it
// afresh. A file that has gone fails as a fresh read would.
//
// Files are known by the number Add gave them, so that a lookup finds its
// file without hashing or comparing a path.
class WorkFileCache {
  public:
    // `changes` tells when a file must be asked again; its owner polls it.
    // With `shared`, which outlives this, a file that another cache over it
    // has parsed with the same identity is not parsed again.
    explicit WorkFileCache(platform::ChangeMonitor& changes, SharedWorkFiles* shared = nullptr)
        : changes_(changes), shared_(shared) {}

    // The number of the file at `path`: the same for the same path.
    std::uint32_t Add(const std::string& path);

    // The content stays where it is until the same file is loaded again.
    const WorkFileContent& Load(std::uint32_t file);

    // The content the last Load gave.
    const WorkFileContent& Content(std::uint32_t file) { return *entries_[file].content; }

  private:
    struct Entry {
        Entry(const std::string& filePath, platform::ChangeMonitor& changes)
            : path(filePath), watch(filePath, changes) {}
        std::string path;
        platform::FileWatch watch;
        std::optional<platform::FileIdentity> identity;
        std::shared_ptr<const WorkFileContent> content;
    };
    platform::ChangeMonitor& changes_;
    SharedWorkFiles* shared_;
    std::deque<Entry> entries_;  // by number
};

}  // namespace velkoria
