#include "tidewatch/edition_install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "tests/support/temp_folder.h"
#include "tests/support/test_archive.h"
#include "text/unicode.h"
#include "tidewatch/archive_digest.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;
using velkoria::testing::ArchiveEntry;
using velkoria::testing::ReadBytes;
using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;
using Kind = ArchiveEntry::Kind;

// Every path under the folder, relative to it, with "/" after folders.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        paths.insert(fs::relative(entry.path(), folder).string() +
                     (entry.is_directory() && !entry.is_symlink() ? "/" : ""));
    }
    return paths;
}

std::vector<ArchiveEntry> EditionEntries() {
    return {
        {"./", "", 0755, Kind::Folder},
        {"./velkoria", "new velkoria", 0755},
        {"./launcher", "new launcher", 04755},
        {"./sub_program/tidewatch", "new tidewatch", 0755},
        {"./sub_program/tidewatch.ini", "# source=\n"},
        {"./help/about.dat", "Version 1.0.1\r\n"},
    };
}

// The installed edition in its folder, its archive in an update source, and
// the offer of it.
struct Scene {
    Scene() {
        WriteBytes(Program() + "/velkoria", "old velkoria");
        WriteBytes(Program() + "/data/setup.dat", "user's level\r\n");
        WriteBytes(Program() + "/data/tolerance.dat", "user's tolerance\r\n");
        WriteBytes(Program() + "/data/KEN_ALL.CSV", "user's postal data\r\n");
        WriteBytes(Program() + "/sub_program/tidewatch.ini", "source=/mnt/updates\n");
        before = Listing(Program());
    }

    std::string Program() const { return base / "velkoria-1.0.0"; }
    Offer Publish(const std::vector<ArchiveEntry>& entries) const {
        velkoria::testing::WriteTarGz(source / "edition.tar.gz", entries);
        return Offer{*Edition::Parse("1.0.1"), source / "edition.tar.gz",
                     CopyWithSha256(source / "edition.tar.gz", "/dev/null")};
    }
    std::u16string Failure(const Offer& offer) const {
        try {
            UnpackedEdition::Unpack(offer, Program())->Install();
        } catch (const CheckFailure& failure) {
            return failure.Message();
        }
        return u"(none)";
    }
    // Nothing but the program folder beside it, which is as it was.
    void ExpectNothingInstalled() const {
        EXPECT_EQ(Listing(base.Path()).count("velkoria-1.0.1/"), 0u);
        EXPECT_EQ(std::distance(fs::directory_iterator(base.Path()), {}), 1);
        EXPECT_EQ(Listing(Program()), before);
    }

    TempFolder base;
    TempFolder source;
    std::set<std::string> before;
};

TEST(UnpackedEdition, InstallsBesideTheOldEditionWithTheUsersFiles) {
    Scene scene;
    const std::unique_ptr<UnpackedEdition> edition =
        UnpackedEdition::Unpack(scene.Publish(EditionEntries()), scene.Program());
    EXPECT_EQ(Listing(scene.Program()), scene.before) << "nothing changes before the install";
    const std::string installed = edition->Install();
    const std::string folder = scene.base / "velkoria-1.0.1";
    EXPECT_EQ(installed, folder);
    EXPECT_EQ(Listing(folder), (std::set<std::string>{
                                   "velkoria", "launcher", "sub_program/", "sub_program/tidewatch",
                                   "sub_program/tidewatch.ini", "help/", "help/about.dat", "data/",
                                   "data/setup.dat", "data/tolerance.dat", "data/KEN_ALL.CSV"}));
    EXPECT_EQ(ReadBytes(folder + "/velkoria"), "new velkoria");
    EXPECT_EQ(fs::status(folder + "/launcher").permissions() & fs::perms::all,
              static_cast<fs::perms>(0755))
        << "no set-user-id";
    EXPECT_EQ(ReadBytes(folder + "/data/setup.dat"), "user's level\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/tolerance.dat"), "user's tolerance\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/KEN_ALL.CSV"), "user's postal data\r\n");
    EXPECT_EQ(ReadBytes(folder + "/sub_program/tidewatch.ini"), "source=/mnt/updates\n");
    EXPECT_EQ(Listing(scene.Program()), scene.before);
    EXPECT_EQ(std::distance(fs::directory_iterator(scene.base.Path()), {}), 2)
        << "nothing of the unpacking is left";
}

TEST(UnpackedEdition, KeepsTheEditionsOwnPostalDataAndNumbersATakenFolder) {
    Scene scene;
    std::vector<ArchiveEntry> entries = EditionEntries();
    entries.push_back({"data/KEN_ALL.CSV", "newer postal data\r\n"});
    entries.push_back({"data/setup.dat", "edition's level\r\n"});
    WriteBytes(scene.base / "velkoria-1.0.1/keep.txt", "someone's");
    const std::string installed =
        UnpackedEdition::Unpack(scene.Publish(entries), scene.Program())->Install();
    const std::string folder = scene.base / "velkoria-1.0.1-2";
    EXPECT_EQ(installed, folder);
    EXPECT_EQ(ReadBytes(folder + "/data/KEN_ALL.CSV"), "newer postal data\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/setup.dat"), "user's level\r\n");
    EXPECT_EQ(ReadBytes(scene.base / "velkoria-1.0.1/keep.txt"), "someone's");
}

TEST(UnpackedEdition, AnArchiveWhoseChecksumDiffersInstallsNothing) {
    Scene scene;
    Offer offer = scene.Publish(EditionEntries());
    offer.sha256[0] = offer.sha256[0] == '0' ? '1' : '0';
    EXPECT_EQ(scene.Failure(offer),
              text::Utf8ToUtf16("「" + offer.archivePath +
                                "」のチェックサムが一致しないため、新しい版をインストールしませんで"
                                "した。"));
    scene.ExpectNothingInstalled();
}

// Entries that would land outside the folder, or are no plain file or
// folder, refuse the whole archive.
TEST(UnpackedEdition, RefusesAnArchiveThatReachesOutside) {
    const ArchiveEntry refused[] = {
        {"../outside.txt", "escaped"},
        {"/tmp/velkoria-absolute.txt", "escaped"},
        {"sub_program/../../outside.txt", "escaped"},
        {"data", "", 0777, Kind::Link, "/etc"},
        {"data/hard", "", 0644, Kind::HardLink, "/etc/passwd"},
    };
    for (const ArchiveEntry& entry : refused) {
        SCOPED_TRACE(entry.path);
        Scene scene;
        std::vector<ArchiveEntry> entries = EditionEntries();
        entries.push_back(entry);
        entries.push_back({"data/setup.dat", "through the link"});
        EXPECT_TRUE(scene.Failure(scene.Publish(entries))
                        .ends_with(u"を展開できません。\nフォルダーの外を指すか、ファイルでもフォル"
                                   u"ダーでもない項目があります。"));
        scene.ExpectNothingInstalled();
        EXPECT_FALSE(fs::exists(fs::path(scene.base.Path()).parent_path() / "outside.txt"));
        EXPECT_FALSE(fs::exists("/tmp/velkoria-absolute.txt"));
    }
}

TEST(UnpackedEdition, RefusesWhatIsNoEditionOfVelkoria) {
    Scene scene;
    const std::string archive = scene.source / "edition.tar.gz";
    const Offer noPrograms = scene.Publish({{"help/about.dat", "Version 9\r\n"}});
    EXPECT_EQ(scene.Failure(noPrograms),
              text::Utf8ToUtf16("「" + archive + "」には「Velkoria」の版が入っていません。"));
    WriteBytes(archive, "this is no archive");
    const Offer garbage{*Edition::Parse("1.0.1"), archive, CopyWithSha256(archive, "/dev/null")};
    EXPECT_TRUE(scene.Failure(garbage).starts_with(
        text::Utf8ToUtf16("「" + archive + "」を展開できません。\n")));
    scene.ExpectNothingInstalled();
}

}  // namespace
}  // namespace tidewatch
