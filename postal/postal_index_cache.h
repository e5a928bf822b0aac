#pragma once

#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "postal/postal_index_entry.h"

namespace velkoria {

// The postal index built from one reference file, kept in the user's cache
// folder (platform/cache_folder.h) so that later runs take it instead of
// building it again. An entry is written whole under another name and then
// takes its own, so that two runs may build at once and a reader finds a
// whole entry or none. A cache that cannot be read or written is no cache:
// the run builds as it would without one.
class PostalIndexCache {
  public:
    // The cache for the reference file as it is now, read to its end for its
    // key; nothing when there is no cache folder or the file cannot be read.
    static std::optional<PostalIndexCache> For(const std::string& referencePath);

    // The entry of the reference file, read into `bytes`, which the content
    // views; nothing when there is none, or none that is whole, undamaged and
    // made for this file's content.
    std::optional<PostalIndexContent> Load(std::string& bytes) const;

    // Keeps `content`, the whole build of the reference file, in place of its
    // entry; nothing is kept when the file has changed since For. Never throws.
    void Store(const PostalIndexContent& content) const;

    const std::string& EntryPath() const { return entryPath_; }

  private:
    PostalIndexCache(std::string referencePath, std::string entryPath,
                     platform::FileIdentity identity, ReferenceKey key)
        : referencePath_(std::move(referencePath)),
          entryPath_(std::move(entryPath)),
          identity_(identity),
          key_(key) {}

    std::string referencePath_;
    std::string entryPath_;
    platform::FileIdentity identity_;  // of the reference file when keyed
    ReferenceKey key_;
};

}  // namespace velkoria
