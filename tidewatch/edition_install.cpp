#include "tidewatch/edition_install.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/path_text.h"
#include "text/unicode.h"
#include "tidewatch/archive_digest.h"
#include "tidewatch/archive_unpack.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;

// The user's own files, as paths under the program folder, and whether the
// new edition's own copy wins.
struct CarriedFile {
    const char* path;
    bool editionsOwnWins;
};
constexpr CarriedFile kCarried[] = {
    {"data/setup.dat", false},
    {"data/tolerance.dat", false},
    {"sub_program/tidewatch.ini", false},
    {"data/KEN_ALL.CSV", true},
};
constexpr const char* kPrograms[] = {"velkoria", "launcher"};
constexpr int kMostFolderNumbers = 99;

std::u16string Reason(int error) { return text::Utf8ToUtf16(std::strerror(error)); }

std::u16string Quoted(const fs::path& path) {
    return u"「" + platform::PathText(path.string()) + u"」";
}

bool IsProgram(const fs::path& path) {
    return fs::is_regular_file(path) && ::access(path.c_str(), X_OK) == 0;
}

void CarryOver(const fs::path& from, const fs::path& to) {
    for (const CarriedFile& file : kCarried) {
        const fs::path source = from / file.path;
        const fs::path target = to / file.path;
        std::error_code error;
        if (!fs::is_regular_file(source) || (file.editionsOwnWins && fs::exists(target))) {
            continue;
        }
        fs::create_directories(target.parent_path(), error);
        if (!error) {
            fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        }
        if (error) {
            throw CheckFailure(Quoted(source) + u"を新しい版へ写せません。\n" +
                               text::Utf8ToUtf16(error.message()));
        }
    }
}

}  // namespace

std::unique_ptr<UnpackedEdition> UnpackedEdition::Unpack(const Offer& offer,
                                                         const std::string& programFolder) {
    const fs::path parent = fs::path(programFolder).parent_path();
    std::string staging = (parent / ".velkoria-update-XXXXXX").string();
    if (::mkdtemp(staging.data()) == nullptr) {
        throw CheckFailure(Quoted(parent) + u"に新しい版を置けません。\n" + Reason(errno));
    }
    std::unique_ptr<UnpackedEdition> unpacked(
        new UnpackedEdition(programFolder, staging, offer.edition.Text()));
    const std::string archive = (fs::path(staging) / "archive").string();
    if (CopyWithSha256(offer.archivePath, archive) != offer.sha256) {
        throw CheckFailure(u"「" + platform::PathText(offer.archivePath) +
                           u"」のチェックサムが一致しないため、新しい版をインストールしません"
                           u"でした。");
    }
    const fs::path edition = fs::path(staging) / "edition";
    fs::create_directory(edition);
    try {
        UnpackArchive(archive, edition.string());
    } catch (const CheckFailure& failure) {
        throw CheckFailure(u"「" + platform::PathText(offer.archivePath) +
                           u"」を展開できません。\n" + failure.Message());
    }
    fs::remove(archive);
    for (const char* program : kPrograms) {
        if (!IsProgram(edition / program)) {
            throw CheckFailure(u"「" + platform::PathText(offer.archivePath) +
                               u"」には「Velkoria」の版が入っていません。");
        }
    }
    return unpacked;
}

UnpackedEdition::~UnpackedEdition() { platform::RemoveFolder(staging_); }

std::string UnpackedEdition::Install() {
    const fs::path program(programFolder_);
    const fs::path edition = fs::path(staging_) / "edition";
    CarryOver(program, edition);
    for (int number = 1; number <= kMostFolderNumbers; ++number) {
        const fs::path target =
            program.parent_path() /
            ("velkoria-" + edition_ + (number > 1 ? "-" + std::to_string(number) : ""));
        // Never onto a folder that is there already, however it got there.
        if (::renameat2(AT_FDCWD, edition.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
            0) {
            platform::RemoveFolder(staging_);
            return target.string();
        }
        if (errno != EEXIST) {
            throw CheckFailure(Quoted(target) + u"に新しい版を置けません。\n" + Reason(errno));
        }
    }
    throw CheckFailure(Quoted(program.parent_path()) + u"に新しい版の置き場所がありません。");
}

}  // namespace tidewatch
