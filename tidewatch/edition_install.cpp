#include "tidewatch/edition_install.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "text/unicode.h"
#include "tidewatch/archive_digest.h"
#include "tidewatch/archive_unpack.h"
#include "tidewatch/check_failure.h"
#include "tidewatch/small_file.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;

// The user's own files, as paths under the program folder.
constexpr const char* kUsersFiles[] = {"data/setup.dat", "data/tolerance.dat",
                                       "data/business_codes.dat", "data/export_encoding.dat",
                                       "sub_program/tidewatch.ini"};
// The postal data and the business codes, and what an install leaves beside
// each file of them it put there: its SHA-256. A file that matches neither
// its stamp nor the edition's own was put there by the user (Japan Post's
// own file, copied in by hand), and stays the user's, as `cmake --install`
// decides it.
struct DataFile {
    const char* path;
    const char* stamp;
};
constexpr DataFile kDataFiles[] = {{"data/KEN_ALL.CSV", "data/.KEN_ALL.CSV.installed"},
                                   {"data/JIGYOSYO.CSV", "data/.JIGYOSYO.CSV.installed"}};
// Folders of the edition that must be folders, if there.
constexpr const char* kUsersFolders[] = {"data", "sub_program"};
constexpr const char* kPrograms[] = {"velkoria", "launcher"};
constexpr int kMostFolderNumbers = 99;
// Room kept free beyond the user's files, for the hand-off's own files.
constexpr std::uintmax_t kSpareRoom = 1 << 20;

std::u16string Quoted(const fs::path& path) {
    return u"「" + platform::PathText(path.string()) + u"」";
}

std::u16string Reason(const std::error_code& error) {
    return platform::SystemErrorText(error.value());
}

fs::file_type TypeOf(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type();
}

// The SHA-256 of a file, as the stamp holds it.
std::string Sha256Of(const fs::path& path, const fs::path& scratch) {
    const std::string sum = CopyWithSha256(path.string(), scratch.string());
    fs::remove(scratch);
    return sum;
}

std::string StampOf(const fs::path& folder, const DataFile& data) {
    if (TypeOf(folder / data.stamp) != fs::file_type::regular) {
        return {};
    }
    const std::string stamp = ReadSmallFile((folder / data.stamp).string(), 256);
    return stamp.substr(0, stamp.find_first_of(" \t\r\n"));
}

void CopyFile(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (!error) {
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    }
    if (error) {
        throw CheckFailure(Quoted(source) + u"を新しい版へ写せません。\n" + Reason(error));
    }
}

}  // namespace

std::unique_ptr<UnpackedEdition> UnpackedEdition::Unpack(const Offer& offer,
                                                         const std::string& programFolder) {
    const fs::path parent = fs::path(programFolder).parent_path();
    std::string staging = (parent / (std::string(kStagingPrefix) + "XXXXXX")).string();
    if (::mkdtemp(staging.data()) == nullptr) {
        throw CheckFailure(Quoted(parent) + u"に新しい版を置けません。\n" +
                           platform::SystemErrorText(errno));
    }
    std::unique_ptr<UnpackedEdition> unpacked(
        new UnpackedEdition(programFolder, staging, offer.edition.Text()));
    // Held while this checker works on it; the mark tells a later check that
    // a free lock means a checker that is gone.
    unpacked->stagingLock_ = platform::FolderLock::Take(staging);
    const int lockError = errno;
    try {
        if (!unpacked->stagingLock_ ||
            !platform::CreateNewFileBytes(staging + "/" + kStagingMark, "")) {
            throw CheckFailure(
                platform::SystemErrorText(unpacked->stagingLock_ ? EEXIST : lockError));
        }
    } catch (const platform::Exception& failure) {
        throw CheckFailure(Quoted(parent) + u"に新しい版を置けません。\n" + failure.Message());
    }
    unpacked->archivePath_ = offer.archivePath;
    const std::string archive = (fs::path(staging) / "archive").string();
    if (CopyWithSha256(offer.archivePath, archive) != offer.sha256) {
        throw CheckFailure(u"「" + platform::PathText(offer.archivePath) +
                           u"」のチェックサムが一致しないため、新しい版をインストールしません"
                           u"でした。");
    }
    const fs::path edition = fs::path(staging) / "edition";
    std::error_code error;
    fs::create_directory(edition, error);
    if (error) {
        throw CheckFailure(Quoted(edition) + u"を作れません。\n" + Reason(error));
    }
    try {
        UnpackArchive(archive, edition.string());
    } catch (const CheckFailure& failure) {
        throw CheckFailure(u"「" + platform::PathText(offer.archivePath) +
                           u"」を展開できません。\n" + failure.Message());
    }
    fs::remove(archive, error);
    for (const char* program : kPrograms) {
        if (!platform::IsProgramFile((edition / program).string())) {
            throw CheckFailure(u"「" + platform::PathText(offer.archivePath) +
                               u"」には「Velkoria」の版が入っていません。");
        }
    }
    unpacked->CheckUsersPlaces();
    unpacked->DecideCarriedFiles();
    unpacked->CarryOver();
    unpacked->CheckRoom();
    int number = 1;
    unpacked->FreeFolder(number);
    return unpacked;
}

UnpackedEdition::~UnpackedEdition() { platform::RemoveFolder(staging_); }

// In the edition, each of the user's files must be a regular file or absent,
// and the folders that hold them folders, so that carrying them over cannot
// fail on the edition's side.
void UnpackedEdition::CheckUsersPlaces() const {
    const fs::path edition = fs::path(staging_) / "edition";
    auto refuse = [&](const char* place) {
        return CheckFailure(u"「" + platform::PathText(archivePath_) + u"」の「" +
                            text::Utf8ToUtf16(place) +
                            u"」がファイルやフォルダーとして正しくないため、新しい版を"
                            u"インストールしませんでした。");
    };
    for (const char* folder : kUsersFolders) {
        const fs::file_type type = TypeOf(edition / folder);
        if (type != fs::file_type::not_found && type != fs::file_type::directory) {
            throw refuse(folder);
        }
    }
    for (const char* file : kUsersFiles) {
        const fs::file_type type = TypeOf(edition / file);
        if (type != fs::file_type::not_found && type != fs::file_type::regular) {
            throw refuse(file);
        }
    }
    for (const DataFile& data : kDataFiles) {
        for (const char* file : {data.path, data.stamp}) {
            const fs::file_type type = TypeOf(edition / file);
            if (type != fs::file_type::not_found && type != fs::file_type::regular) {
                throw refuse(file);
            }
        }
    }
}

// Which of the user's files go over to the edition; the user's file that is
// there but no regular file cannot be carried over, and nothing goes on.
void UnpackedEdition::DecideCarriedFiles() {
    const fs::path program(programFolder_);
    const fs::path edition = fs::path(staging_) / "edition";
    auto present = [&](const char* file) {
        const fs::file_type type = fs::status(program / file).type();
        if (type == fs::file_type::not_found) {
            return false;
        }
        if (type != fs::file_type::regular) {
            throw CheckFailure(Quoted(program / file) +
                               u"は通常のファイルではないため、新しい版へ写せません。");
        }
        return true;
    };
    carried_.clear();
    for (const char* file : kUsersFiles) {
        if (present(file)) {
            carried_.push_back({file, false});
        }
    }
    dataStamps_.clear();
    const fs::path scratch = fs::path(staging_) / "sum";
    for (const DataFile& data : kDataFiles) {
        const bool editionsOwn = TypeOf(edition / data.path) == fs::file_type::regular;
        const std::string editionsSum = editionsOwn ? Sha256Of(edition / data.path, scratch) : "";
        if (!present(data.path)) {
            dataStamps_.push_back(editionsSum);
            continue;
        }
        const std::string usersSum = Sha256Of(program / data.path, scratch);
        const bool byHand = usersSum != StampOf(program, data) && usersSum != editionsSum;
        if (byHand || !editionsOwn) {
            carried_.push_back({data.path, true});
            dataStamps_.push_back(byHand ? "" : usersSum);
        } else {
            dataStamps_.push_back(editionsSum);
        }
    }
}

void UnpackedEdition::CarryOver() const {
    const fs::path program(programFolder_);
    const fs::path edition = fs::path(staging_) / "edition";
    for (const Carried& file : carried_) {
        CopyFile(program / file.path, edition / file.path);
    }
    for (std::size_t file = 0; file < std::size(kDataFiles); ++file) {
        const fs::path stamp = edition / kDataFiles[file].stamp;
        std::error_code error;
        if (dataStamps_[file].empty()) {
            fs::remove(stamp, error);
            continue;
        }
        try {
            platform::ReplaceFileBytes(stamp.string(), dataStamps_[file]);
        } catch (const platform::Exception& failure) {
            throw CheckFailure(failure.Message());
        }
    }
}

// The files are carried over once more once Velkoria has ended; there must
// be room for that even if they have grown meanwhile.
void UnpackedEdition::CheckRoom() const {
    std::uintmax_t needed = kSpareRoom;
    for (const Carried& file : carried_) {
        std::error_code error;
        needed += fs::file_size(fs::path(programFolder_) / file.path, error);
    }
    std::error_code error;
    const fs::space_info space = fs::space(staging_, error);
    if (!error && space.available < needed) {
        throw CheckFailure(Quoted(fs::path(staging_).parent_path()) +
                           u"の空き容量が足りないため、新しい版をインストールしませんでした。\n" +
                           platform::SystemErrorText(ENOSPC));
    }
}

// The first free folder for the edition from `number` on; throws when none
// is.
std::string UnpackedEdition::FreeFolder(int& number) const {
    const fs::path parent = fs::path(programFolder_).parent_path();
    for (; number <= kMostFolderNumbers; ++number) {
        const fs::path target =
            parent / (kEditionPrefix + edition_ + (number > 1 ? "-" + std::to_string(number) : ""));
        if (TypeOf(target) == fs::file_type::not_found) {
            return target.string();
        }
    }
    throw CheckFailure(Quoted(parent) + u"に新しい版の置き場所がありません。");
}

std::string UnpackedEdition::Install() {
    CarryOver();
    const fs::path edition = fs::path(staging_) / "edition";
    // Marked and held until the hand-off names it.
    if (!platform::CreateNewFileBytes((edition / kUnfinishedMark).string(), "")) {
        throw CheckFailure(Quoted(edition / kUnfinishedMark) + u"を作れません。");
    }
    editionLock_ = platform::FolderLock::Take(edition.string());
    if (!editionLock_) {
        throw CheckFailure(Quoted(edition) + u"を使えません。\n" +
                           platform::SystemErrorText(errno));
    }
    for (int number = 1;; ++number) {
        const std::string target = FreeFolder(number);
        // Never onto a folder that is there already, however it got there.
        if (::renameat2(AT_FDCWD, edition.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
            0) {
            installed_ = target;
            platform::RemoveFolder(staging_);
            stagingLock_.reset();
            return target;
        }
        if (errno != EEXIST) {
            throw CheckFailure(Quoted(target) + u"に新しい版を置けません。\n" +
                               platform::SystemErrorText(errno));
        }
    }
}

void UnpackedEdition::Finish() {
    const fs::path mark = fs::path(installed_) / kUnfinishedMark;
    std::error_code error;
    fs::remove(mark, error);
    if (error) {
        throw CheckFailure(Quoted(mark) + u"を消せません。\n" + Reason(error));
    }
    editionLock_.reset();
}

}  // namespace tidewatch
