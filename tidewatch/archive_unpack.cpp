/*
 * Unpacks a tar or zip archive with libarchive by pumping entries from a reader to a disk writer.
 * Each header is vetted first: its kind, then its path through InsidePath, then its permissions;
 * only then is it written, its data copied and the entry finished. An entry that fails ends the
 * run with a CheckFailure, and the entries before it are already on disk by then, so the caller
 * has to discard the folder.
 */
#include "tidewatch/archive_unpack.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string_view>

#include "platform/files.h"
#include "platform/system_error_text.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

using Archive = std::unique_ptr<archive, decltype(&archive_free)>;

// The archive's reader failed: the archive is broken or cut short.
CheckFailure Broken(archive* reader) {
    const char* reason = archive_error_string(reader);
    return CheckFailure(u"アーカイブが壊れているか、途中で切れています（" +
                        text::Utf8ToUtf16(reason != nullptr ? reason : "") + u"）");
}

// The writer failed: most often the disk.
CheckFailure Unwritable(archive* writer) {
    // A system error number gives the better text; libarchive leaves it at 0 for some failures of
    // its own, and then its message is used.
    const int error = archive_errno(writer);
    if (error != 0) {
        return CheckFailure(platform::SystemErrorText(error));
    }
    const char* reason = archive_error_string(writer);
    return CheckFailure(text::Utf8ToUtf16(reason != nullptr ? reason : ""));
}

CheckFailure Refused() {
    return CheckFailure(u"フォルダーの外を指すか、ファイルでもフォルダーでもない項目があります。");
}

// The entry's path inside the folder, without "./" parts; empty for the
// folder itself. Throws for a path that could leave the folder.
std::string InsidePath(std::string_view path) {
    if (path.starts_with('/')) {
        throw Refused();
    }
    std::string inside;
    size_t start = 0;
    // The bound includes path.size(), so the part after the last slash is looked at too, even when
    // empty. "./a//b/" splits into ".", "a", "", "b" and "" and gives "a/b"; "a/../b" is refused
    // although it would stay inside.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            throw Refused();
        }
        if (!part.empty() && part != ".") {
            inside += inside.empty() ? "" : "/";
            inside += part;
        }
        start = end + 1;
    }
    return inside;
}

void CopyData(archive* in, archive* out) {
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int read = archive_read_data_block(in, &block, &size, &offset);
        if (read == ARCHIVE_EOF) {
            return;
        }
        if (read != ARCHIVE_OK) {
            throw Broken(in);
        }
        // The offset is passed on because blocks of a sparse file may leave gaps between them.
        if (archive_write_data_block(out, block, size, offset) != ARCHIVE_OK) {
            throw Unwritable(out);
        }
    }
}

}  // namespace

void UnpackArchive(const std::string& archivePath, const std::string& folder) {
    const Archive in(archive_read_new(), &archive_free);
    archive_read_support_filter_all(in.get());
    archive_read_support_format_tar(in.get());
    archive_read_support_format_zip(in.get());
    if (archive_read_open_filename(in.get(), archivePath.c_str(), 1 << 16) != ARCHIVE_OK) {
        throw Broken(in.get());
    }
    const Archive out(archive_write_disk_new(), &archive_free);
    // Each entry is written at an absolute path made from its checked
    // relative one; the writer still refuses ".." and writing through links.
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_PERM |
                                                  ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                  ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    archive_entry* entry = nullptr;
    for (;;) {
        const int read = archive_read_next_header(in.get(), &entry);
        if (read == ARCHIVE_EOF) {
            break;
        }
        if (read != ARCHIVE_OK) {
            throw Broken(in.get());
        }
        const mode_t type = archive_entry_filetype(entry);
        // A hard link in a tar can carry the type of a regular file, so the type alone would let
        // it through.
        if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(entry) != nullptr) {
            throw Refused();
        }
        const char* name = archive_entry_pathname(entry);
        const std::string inside = InsidePath(name != nullptr ? name : "");
        // An entry such as "./" is the folder itself, which exists already.
        if (inside.empty()) {
            continue;
        }
        archive_entry_set_pathname(entry, (folder + "/" + inside).c_str());
        // The mask drops set-user-ID and write access for others: 04777 becomes 0755, 0666 becomes
        // 0644. Folders get 0755 whatever the archive says, so that later entries can be written
        // into them.
        archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : (archive_entry_perm(entry) & 0755));
        if (archive_write_header(out.get(), entry) != ARCHIVE_OK) {
            throw Unwritable(out.get());
        }
        if (type == AE_IFREG) {
            CopyData(in.get(), out.get());
        }
        if (archive_write_finish_entry(out.get()) != ARCHIVE_OK) {
            throw Unwritable(out.get());
        }
    }
    // Closed by hand because libarchive puts off some work on folders until the close, and the
    // deleter would drop an error from it.
    if (archive_write_close(out.get()) != ARCHIVE_OK) {
        throw Unwritable(out.get());
    }
}

}  // namespace tidewatch
