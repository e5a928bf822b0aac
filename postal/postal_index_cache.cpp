#include "postal/postal_index_cache.h"

#include <memory>
#include <vector>

#include "platform/cache_folder.h"
#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "postal/content_hash.h"

namespace velkoria {
namespace {

// The reading of the reference file for its key goes in pieces of this size.
constexpr std::size_t kPiece = 1 << 20;

// The key of a file's content, read in pieces; nothing when the file does not
// read to the end of the size it had when opened.
std::optional<ReferenceKey> KeyOf(platform::FileReader& file) {
    ContentHash hash;
    std::vector<char> piece(kPiece);
    std::uint64_t total = 0;
    for (std::size_t read; (read = file.Read(piece.data(), piece.size())) > 0; total += read) {
        hash.Add(std::string_view(piece.data(), read));
    }
    if (total != file.Size()) {
        return std::nullopt;
    }
    return ReferenceKey{total, hash.Value()};
}

std::string HexText(std::uint64_t number) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (std::size_t i = 16; i-- > 0; number >>= 4) {
        text[i] = kDigits[number & 15];
    }
    return text;
}

}  // namespace

std::optional<PostalIndexCache> PostalIndexCache::For(const std::string& referencePath) {
    const std::optional<std::string> folder = platform::CacheFolder();
    const std::optional<platform::FileIdentity> identity = platform::IdentifyFile(referencePath);
    if (!folder || !identity) {
        return std::nullopt;
    }
    try {
        const std::unique_ptr<platform::FileReader> file =
            platform::FileReader::Open(referencePath);
        const std::optional<ReferenceKey> key = file ? KeyOf(*file) : std::nullopt;
        if (!key) {
            return std::nullopt;
        }
        // Named by the content alone, one entry for each reference file.
        std::string entryPath =
            *folder + platform::kPathSeparator + "postal-index-" + HexText(key->hash);
        return PostalIndexCache(referencePath, std::move(entryPath), *identity, *key);
    } catch (const platform::Exception&) {
        return std::nullopt;
    }
}

std::optional<PostalIndexContent> PostalIndexCache::Load(std::string& bytes) const {
    try {
        const std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(entryPath_);
        // The work files hold less than the reference file they come from; an
        // entry much larger than that is no entry, and never worth memory.
        if (!file || file->Size() > 2 * key_.size + kPiece) {
            return std::nullopt;
        }
        bytes.resize(static_cast<std::size_t>(file->Size()));
        if (file->Read(bytes.data(), bytes.size()) != bytes.size()) {
            return std::nullopt;
        }
        return DecodeIndexEntry(bytes, key_);
    } catch (const platform::Exception&) {
        return std::nullopt;
    }
}

void PostalIndexCache::Store(const PostalIndexContent& content) const {
    if (platform::IdentifyFile(referencePath_) != identity_) {
        return;
    }
    try {
        platform::ReplaceFileBytes(entryPath_, EncodeIndexEntry(key_, content));
    } catch (const platform::Exception&) {
        // The next run builds again.
    }
}

}  // namespace velkoria
