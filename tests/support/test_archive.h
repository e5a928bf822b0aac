#pragma once

#include <string>
#include <vector>

namespace velkoria::test_support {

// One entry of an archive written for a test.
struct ArchiveEntry {
    enum class Kind { File, Folder, Link, HardLink };

    ArchiveEntry(std::string entryPath, std::string entryContent = {}, int entryMode = 0644,
                 Kind entryKind = Kind::File, std::string linkTarget = {})
        : path(std::move(entryPath)),
          content(std::move(entryContent)),
          mode(entryMode),
          kind(entryKind),
          target(std::move(linkTarget)) {}

    std::string path;
    std::string content;
    int mode;
    Kind kind;
    // What a link leads to.
    std::string target;
};

// Writes the entries as a gzip-compressed tar archive.
void WriteTarGz(const std::string& path, const std::vector<ArchiveEntry>& entries);

}  // namespace velkoria::test_support
