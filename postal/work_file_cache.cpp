/*
 * Gives each path a number and reparses its file only when the watched identity differs from the
 * one its content was parsed with, through the shared store when there is one.
 */
#include "postal/work_file_cache.h"

#include <memory>
#include <optional>
#include <utility>

namespace velkoria {

std::uint32_t WorkFileCache::Add(const std::string& path) {
    for (std::uint32_t file = 0; file < entries_.size(); ++file) {
        if (entries_[file].path == path) {
            return file;
        }
    }
    entries_.emplace_back(path, changes_);
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

const WorkFileContent& WorkFileCache::Load(std::uint32_t file) {
    Entry& entry = entries_[file];
    const std::optional<platform::FileIdentity> identity = entry.watch.Identity();
    // A file without an identity never matches, so it goes on to the read below.
    if (identity && identity == entry.identity) {
        return *entry.content;
    }
    // Cleared before the read: if that throws, the next Load reads again instead of returning the
    // old content.
    entry.identity.reset();
    if (shared_ && identity) {
        entry.content = shared_->Get(entry.path, *identity);
    } else {
        // Read as usual, which also reports why a file that has gone fails.
        auto content = std::make_shared<WorkFileContent>();
        ParseWorkFile(entry.path, *content);
        entry.content = std::move(content);
    }
    // This identity was taken before the read, so a change made during the read is not recorded as
    // already seen.
    entry.identity = identity;
    return *entry.content;
}

}  // namespace velkoria
