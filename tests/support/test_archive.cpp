/*
 * Writes a list of entries through libarchive as a gzip-compressed tar in the restricted pax
 * format, so that a test can choose names, modes and link targets freely. The entries go out in
 * the order of the list, each as a header that a plain file's bytes follow.
 */
#include "tests/support/test_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace velkoria::test_support {

void WriteTarGz(const std::string& path, const std::vector<ArchiveEntry>& entries) {
    archive* out = archive_write_new();
    archive_write_add_filter_gzip(out);
    archive_write_set_format_pax_restricted(out);
    if (archive_write_open_filename(out, path.c_str()) != ARCHIVE_OK) {
        throw std::runtime_error("cannot write " + path);
    }
    for (const ArchiveEntry& item : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.path.c_str());
        archive_entry_set_perm(entry, static_cast<mode_t>(item.mode));
        switch (item.kind) {
            case ArchiveEntry::Kind::File:
                archive_entry_set_filetype(entry, AE_IFREG);
                // The header, which comes before the data, carries the size, so it must be set
                // before archive_write_header.
                archive_entry_set_size(entry, static_cast<la_int64_t>(item.content.size()));
                break;
            case ArchiveEntry::Kind::Folder:
                archive_entry_set_filetype(entry, AE_IFDIR);
                break;
            case ArchiveEntry::Kind::Link:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, item.target.c_str());
                break;
            case ArchiveEntry::Kind::HardLink:
                // libarchive has no file type for a hard link: the link name makes it one, and no
                // data follows.
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_hardlink(entry, item.target.c_str());
                break;
        }
        archive_write_header(out, entry);
        if (item.kind == ArchiveEntry::Kind::File) {
            archive_write_data(out, item.content.data(), item.content.size());
        }
        archive_entry_free(entry);
    }
    archive_write_close(out);
    archive_write_free(out);
}

}  // namespace velkoria::test_support
