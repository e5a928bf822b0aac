#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoria {

// What tells the content of one reference file from another's. Every byte
// counts, so a file changed under the same size and time is told apart, and
// copies of one file (each edition's data folder) share what was built.
struct ReferenceKey {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;  // ContentHash of every byte
    bool operator==(const ReferenceKey&) const = default;
};

// One work file of a build: the prefecture that names it and its lines, in
// code page 932.
struct WorkFileText {
    std::string_view prefecture;
    std::string_view text;
};

// All that a whole build of the postal index gives, in code page 932.
struct PostalIndexContent {
    std::size_t rows = 0;                  // lines taken into the index
    std::vector<std::string_view> ranges;  // "lowest,highest,prefecture", in reference order
    std::vector<WorkFileText> workFiles;   // each prefecture once, as first written
};

// The bytes of a cache entry that holds `content` for the reference file of
// `key`, with a checksum of everything after the key.
std::string EncodeIndexEntry(const ReferenceKey& key, const PostalIndexContent& content);

// The content of an entry made for `key`, viewing `bytes`. Nothing unless the
// bytes are such an entry, whole and undamaged, and every work file is named
// by a plain file name, once: an entry comes from outside the program, and
// anyone could have cut or changed it.
std::optional<PostalIndexContent> DecodeIndexEntry(std::string_view bytes, const ReferenceKey& key);

}  // namespace velkoria
