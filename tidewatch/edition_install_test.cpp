/*
 * Drives the unpacking and installing of an edition on real temporary folders and real archives. A
 * Scene lays out a running edition with the user's files, publishes an archive with an offer whose
 * checksum matches it, and records the program folder's listing. The tests then call Unpack, and
 * where wanted Install and Finish, and look at the folders or at the failure's message. Refusals
 * also check that no staging folder is left and that the listing is unchanged. What would change
 * the test process itself, such as another user id, a file-size limit or a mount, happens in a
 * child.
 */
#include "tidewatch/edition_install.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "tests/support/child_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_archive.h"
#include "tests/support/test_release.h"
#include "text/cp932.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;
using velkoria::test_support::ArchiveEntry;
using velkoria::test_support::ReadBytes;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;
using Kind = ArchiveEntry::Kind;

// Every path under the folder, relative to it, with "/" after folders.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // is_directory follows links, so a link to a folder is told apart by is_symlink and gets
        // no "/". The set holds names only; contents are compared separately with ReadBytes.
        paths.insert(fs::relative(entry.path(), folder).string() +
                     (entry.is_directory() && !entry.is_symlink() ? "/" : ""));
    }
    return paths;
}

// An edition that Unpack accepts: it has both programs, and its tidewatch.ini gives the user's own
// something to replace. It has no data folder, so CarryOver has to make one, and no postal data,
// so a test that needs some adds it.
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
    // No stamp is written beside the two CSV files, so they count as put there by hand and are
    // carried over without a stamp.
    Scene() {
        WriteBytes(Program() + "/velkoria", "old velkoria");
        WriteBytes(Program() + "/data/setup.dat", "user's level\r\n");
        WriteBytes(Program() + "/data/tolerance.dat", "user's tolerance\r\n");
        WriteBytes(Program() + "/data/KEN_ALL.CSV", "user's postal data\r\n");
        WriteBytes(Program() + "/data/JIGYOSYO.CSV", "user's business codes\r\n");
        WriteBytes(Program() + "/data/business_codes.dat", "user's business check\r\n");
        WriteBytes(Program() + "/data/export_encoding.dat", "user's export encoding\r\n");
        WriteBytes(Program() + "/sub_program/tidewatch.ini", "source=/mnt/updates\n");
        before = Listing(Program());
    }

    // Has no trailing separator, as Unpack requires: it unpacks into the parent path, which for
    // "x/" would be x itself.
    std::string Program() const { return base / "velkoria-1.0.0"; }
    // Hashes the archive as it is at the time of the call, so even a broken archive passes the
    // checksum and is refused by a later step.
    Offer OfferOf(const std::string& archive) const {
        return Offer{*Edition::Parse("1.0.1"), source.Path(), archive,
                     velkoria::test_support::Sha256Hex(ReadBytes(archive))};
    }
    Offer Publish(const std::vector<ArchiveEntry>& entries) const {
        velkoria::test_support::WriteTarGz(source / "edition.tar.gz", entries);
        return OfferOf(source / "edition.tar.gz");
    }
    // The UnpackedEdition is a temporary, so its staging folder is gone by the time this returns,
    // whether Install succeeds or throws. "(none)" stands for success and equals none of the
    // expected messages.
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
        // The iterator lists dot names too, so a staging folder left behind would make this 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(base.Path()), {}), 1);
        EXPECT_EQ(Listing(Program()), before);
    }

    TempFolder base;
    TempFolder source;
    // Taken at the end of the constructor; a test that rearranges the program folder afterwards
    // must take it again before ExpectNothingInstalled.
    std::set<std::string> before;
};

TEST(UnpackedEdition, InstallsBesideTheOldEditionWithTheUsersFiles) {
    Scene scene;
    const std::unique_ptr<UnpackedEdition> edition =
        UnpackedEdition::Unpack(scene.Publish(EditionEntries()), scene.Program());
    EXPECT_EQ(Listing(scene.Program()), scene.before) << "nothing changes before the install";
    // What the user changes while Velkoria still runs goes along.
    WriteBytes(scene.Program() + "/data/setup.dat", "user's later level\r\n");
    const std::string installed = edition->Install();
    const std::string folder = scene.base / "velkoria-1.0.1";
    EXPECT_EQ(installed, folder);
    EXPECT_TRUE(fs::exists(folder + "/.velkoria-unfinished")) << "until the hand-off names it";
    // Removes the unfinished mark, which is why the listing below, without it, is taken only now.
    edition->Finish();
    // An exact set, so anything extra fails as well. No ".installed" stamps are in it, because the
    // user's data had none and this edition brings no data of its own.
    EXPECT_EQ(Listing(folder),
              (std::set<std::string>{"velkoria", "launcher", "sub_program/",
                                     "sub_program/tidewatch", "sub_program/tidewatch.ini", "help/",
                                     "help/about.dat", "data/", "data/setup.dat",
                                     "data/tolerance.dat", "data/KEN_ALL.CSV", "data/JIGYOSYO.CSV",
                                     "data/business_codes.dat", "data/export_encoding.dat"}));
    EXPECT_EQ(ReadBytes(folder + "/velkoria"), "new velkoria");
    EXPECT_EQ(fs::status(folder + "/launcher").permissions() & fs::perms::all,
              static_cast<fs::perms>(0755))
        << "no set-user-id";
    // Unpack had already carried over "user's level"; the second CarryOver, in Install, replaced
    // it with the later text.
    EXPECT_EQ(ReadBytes(folder + "/data/setup.dat"), "user's later level\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/tolerance.dat"), "user's tolerance\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/KEN_ALL.CSV"), "user's postal data\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/JIGYOSYO.CSV"), "user's business codes\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/business_codes.dat"), "user's business check\r\n");
    EXPECT_EQ(ReadBytes(folder + "/data/export_encoding.dat"), "user's export encoding\r\n");
    EXPECT_EQ(ReadBytes(folder + "/sub_program/tidewatch.ini"), "source=/mnt/updates\n");
    // The old and the new edition. The object is still alive here, so it was Install, not the
    // destructor, that removed the staging folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scene.base.Path()), {}), 2)
        << "nothing of the unpacking is left";
}

// The postal data, and the business codes alike, stay the user's when the
// user put them there, as `cmake --install` decides it: an install leaves
// the SHA-256 of the data it put there beside it, and data that matches
// neither that nor the edition's own was copied in by hand (Japan Post's own
// file).
TEST(UnpackedEdition, KeepsThePostalDataTheUserPutThere) {
    const std::string derived = "derived postal data\r\n";
    const std::string official = "Japan Post's own postal data\r\n";
    const std::string newer = "newer derived postal data\r\n";
    struct Case {
        const char* name;
        // No value means no stamp file, which reads as an empty sum and so matches no data.
        std::optional<std::string> stamp;  // beside the user's data
        std::optional<std::string> editionsOwn;
        std::string installed;
        // No value means that no stamp may be there, so that the next install again takes the data
        // for the user's.
        std::optional<std::string> installedStamp;
    };
    // The user's data is "official" in each case, and only a stamp with its SHA-256 marks it as an
    // install's. In the second case the stamp is that of "derived", so the sums differ and the
    // file is kept without a stamp. In the fourth the stamp matches and the edition's newer data
    // wins, with its own stamp. In the last the stamp matches too, but the edition brings nothing,
    // so the old data goes along and keeps its stamp.
    const Case cases[] = {
        {"by hand, an edition with its own", std::nullopt, newer, official, std::nullopt},
        {"by hand over an install's", velkoria::test_support::Sha256Hex(derived), newer, official,
         std::nullopt},
        {"by hand, an edition without", std::nullopt, std::nullopt, official, std::nullopt},
        {"an install's, an edition with its own", velkoria::test_support::Sha256Hex(official),
         newer, newer, velkoria::test_support::Sha256Hex(newer)},
        {"an install's, an edition without", velkoria::test_support::Sha256Hex(official),
         std::nullopt, official, velkoria::test_support::Sha256Hex(official)},
    };
    // The data file not under test stays as Scene wrote it, so the two are decided independently.
    for (const std::string data : {"KEN_ALL.CSV", "JIGYOSYO.CSV"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(data + ", " + c.name);
            Scene scene;
            WriteBytes(scene.Program() + "/data/" + data, official);
            if (c.stamp) {
                // Must be there before Unpack, which reads the stamp when it decides what to carry
                // over.
                WriteBytes(scene.Program() + "/data/." + data + ".installed", *c.stamp);
            }
            std::vector<ArchiveEntry> entries = EditionEntries();
            if (c.editionsOwn) {
                entries.push_back({"data/" + data, *c.editionsOwn});
            }
            // The temporary object goes at the end of this statement, but the installed folder
            // stays: it was renamed out of the staging folder, which is all that the destructor
            // removes.
            const std::string folder =
                UnpackedEdition::Unpack(scene.Publish(entries), scene.Program())->Install();
            EXPECT_EQ(ReadBytes(folder + "/data/" + data), c.installed);
            const std::string stamp = folder + "/data/." + data + ".installed";
            // Compared as optionals, so that a stamp that is there but empty does not pass for a
            // missing one.
            EXPECT_EQ(fs::exists(stamp) ? std::optional(ReadBytes(stamp)) : std::nullopt,
                      c.installedStamp);
        }
    }
}

TEST(UnpackedEdition, KeepsTheUsersOptionsOverTheEditionsAndNumbersATakenFolder) {
    Scene scene;
    std::vector<ArchiveEntry> entries = EditionEntries();
    entries.push_back({"data/setup.dat", "edition's level\r\n"});
    // Takes the first name that FreeFolder tries. Number 1 gives "velkoria-1.0.1", which is there,
    // so number 2 gives "velkoria-1.0.1-2".
    WriteBytes(scene.base / "velkoria-1.0.1/keep.txt", "someone's");
    const std::string installed =
        UnpackedEdition::Unpack(scene.Publish(entries), scene.Program())->Install();
    const std::string folder = scene.base / "velkoria-1.0.1-2";
    EXPECT_EQ(installed, folder);
    // The archive had put its own setup.dat in place; carrying over overwrites it.
    EXPECT_EQ(ReadBytes(folder + "/data/setup.dat"), "user's level\r\n");
    EXPECT_EQ(ReadBytes(scene.base / "velkoria-1.0.1/keep.txt"), "someone's");
}

// What the install would meet after Velkoria was asked to end is met while
// it still runs: an edition whose places for the user's files are no files,
// and user's files that are no files, refuse the edition at once.
TEST(UnpackedEdition, RefusesBeforeTheInstallWhatTheInstallWouldFailOn) {
    struct Case {
        const char* name;
        std::vector<ArchiveEntry> extra;
        // Null where the archive alone causes the refusal.
        std::function<void(const Scene&)> arrange;
        // Only a part of the message, since the rest names temporary paths that differ from run to
        // run.
        std::u16string failure;
    };
    const std::u16string wrongPlace =
        u"がファイルやフォルダーとして正しくないため、新しい版をインストールしませんでした。";
    // The first three are wrong in the archive and are met by CheckUsersPlaces. The entry
    // "data/tolerance.dat/x" makes a folder of tolerance.dat merely by lying under it. The last is
    // wrong in the program folder and is met by DecideCarriedFiles.
    const Case cases[] = {
        {"a folder for the options",
         {{"data/setup.dat/", "", 0755, Kind::Folder}},
         nullptr,
         u"「data/setup.dat」" + wrongPlace},
        {"a file for the data folder",
         {{"data", "not a folder"}},
         nullptr,
         u"「data」" + wrongPlace},
        {"a folder for the tolerance",
         {{"data/tolerance.dat/x", "x"}},
         nullptr,
         u"「data/tolerance.dat」" + wrongPlace},
        {"the user's options are a folder",
         {},
         [](const Scene& s) {
             // The file has to go first, as create_directory does not replace one.
             fs::remove(s.Program() + "/data/setup.dat");
             fs::create_directory(s.Program() + "/data/setup.dat");
         },
         u"data/setup.dat」は通常のファイルではないため、新しい版へ写せません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        if (c.arrange) {
            c.arrange(scene);
            // The arrangement changed the listing itself: "data/setup.dat" is now
            // "data/setup.dat/".
            scene.before = Listing(scene.Program());
        }
        std::vector<ArchiveEntry> entries = EditionEntries();
        entries.insert(entries.end(), c.extra.begin(), c.extra.end());
        const Offer offer = scene.Publish(entries);
        std::u16string failure;
        try {
            // Calls Unpack alone rather than Scene::Failure, so that a refusal that came only from
            // Install would not count. If nothing is thrown, the message stays empty and the
            // search below fails.
            UnpackedEdition::Unpack(offer, scene.Program());
        } catch (const CheckFailure& refused) {
            failure = refused.Message();
        }
        EXPECT_NE(failure.find(c.failure), std::u16string::npos) << text::ToAnsi(failure);
        scene.ExpectNothingInstalled();
    }
}

// Options the user cannot read (mode 000) are found while Velkoria still runs,
// not after it ended. Root reads any file, so as root the unpacking runs as
// another user, whose the folders then are.
TEST(UnpackedEdition, AnUnreadableOptionsFileIsFoundBeforeTheInstall) {
    Scene scene;
    const Offer offer = scene.Publish(EditionEntries());
    const std::string options = scene.Program() + "/data/setup.dat";
    ::chmod(options.c_str(), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // The other user must be able to make the staging folder in the base folder and to read
        // the archive in the source folder.
        for (const std::string& folder : {scene.base.Path(), scene.source.Path()}) {
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
            }
            // The iterator yields what is in the folder but not the folder itself.
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        }
    }
    const std::string failure = velkoria::test_support::RunInChild(
        [&] {
            // The group goes first, because after setuid the process may no longer change it. If
            // either call fails the child ends, since root would read the file in spite of its
            // mode.
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(1);
            }
        },
        [&] {
            try {
                UnpackedEdition::Unpack(offer, scene.Program());
            } catch (const CheckFailure& refused) {
                return text::Utf16ToUtf8(refused.Message());
            }
            return std::string("(unpacked)");
        });
    // Deciding what to carry over only asks for the file's type, which mode 000 does not hide. It
    // is the trial copy in Unpack that opens the file and is denied.
    EXPECT_EQ(failure, "「" + options +
                           "」を新しい版へ写せません。\nアクセスが許可されていません（Permission "
                           "denied）");
    ::chmod(options.c_str(), 0644);
    // The child worked in the same folders, so this also shows that it removed its staging folder.
    scene.ExpectNothingInstalled();
}

// The archive is read only when it is a regular file: a named pipe is never
// waited on, a device never read.
TEST(UnpackedEdition, ReadsOnlyAnArchiveThatIsARegularFile) {
    Scene scene;
    // Made while the archive is still a regular file, because OfferOf has to read it for the
    // checksum.
    Offer offer = scene.Publish(EditionEntries());
    fs::remove(offer.archivePath);
    ASSERT_EQ(::mkfifo(offer.archivePath.c_str(), 0644), 0);
    const std::u16string notAFile = text::Utf8ToUtf16(
        "「" + offer.archivePath + "」を読めません。\n通常のファイルではありません");
    // Opening a pipe for reading waits for a writer, and none comes here, so without the type
    // check this would hang rather than fail.
    EXPECT_EQ(scene.Failure(offer), notAFile);
    fs::remove(offer.archivePath);
    // Reading /dev/zero never reaches an end, so a copy of it would go on until the disk is full.
    fs::create_symlink("/dev/zero", offer.archivePath);
    EXPECT_EQ(scene.Failure(offer), notAFile);
    scene.ExpectNothingInstalled();
}

// Every write is checked: a file-size limit, and a full disk where the
// machine lets a test mount one, end the unpacking cleanly and say why.
TEST(UnpackedEdition, AWriteThatFailsEndsItCleanlyAndSaysWhy) {
    Scene scene;
    std::vector<ArchiveEntry> entries = EditionEntries();
    std::string noise;
    // Gives at least 256 KiB of digits. Each number has at most six, so about 54000 rounds are
    // enough and i * 7919 stays near 430 million, within an int.
    for (int i = 0; noise.size() < (256 << 10); ++i) {
        noise += std::to_string(i * 7919 % 104729);
    }
    entries.push_back({"help/manual.pdf", noise});
    // Published before any limit is set, so that only the unpacking meets it.
    const Offer offer = scene.Publish(entries);
    const auto attempt = [&] { return text::Utf16ToUtf8(scene.Failure(offer)); };
    // By default a write past the limit ends the process with SIGXFSZ. With the signal ignored the
    // write fails with EFBIG instead, and the checker can report it.
    const std::string limited = velkoria::test_support::RunInChild(
        [] {
            ::signal(SIGXFSZ, SIG_IGN);
            // 64 KiB, which the unpacked manual of 256 KiB exceeds however small the archive is.
            const struct rlimit limit = {64 << 10, 64 << 10};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        },
        attempt);
    EXPECT_NE(limited.find("ファイルの大きさが上限を超えます（File too large）"), std::string::npos)
        << limited;
    scene.ExpectNothingInstalled();

    // The file-size half has run by now; only the full disk is skipped.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a full disk needs a mount of its own (root)";
    }
    const std::string full = velkoria::test_support::RunInChild(
        [&] {
            // Gives the child its own mounts, and makes them private so that the tmpfs does not
            // spread to the rest of the machine. It goes when the child ends.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                ::_exit(1);
            }
            // The folder beside the program folder, where the edition is
            // unpacked, fills up.
            const std::string copy = scene.source / "program";
            // Copied aside first, because the mount hides what the base folder holds.
            fs::copy(scene.Program(), copy, fs::copy_options::recursive);
            // The user's few small files fit into 128 KiB, the manual of 256 KiB does not.
            if (::mount("tmpfs", scene.base.Path().c_str(), "tmpfs", 0, "size=128k") != 0) {
                ::_exit(1);
            }
            fs::copy(copy, scene.Program(), fs::copy_options::recursive);
        },
        attempt);
    // CheckRoom reports lack of room with the same text, but it comes after the unpacking, which
    // has already run out.
    EXPECT_NE(full.find("ディスクの空き容量が足りません（No space left on device）"),
              std::string::npos)
        << full;
}

TEST(UnpackedEdition, AnArchiveWhoseChecksumDiffersInstallsNothing) {
    Scene scene;
    Offer offer = scene.Publish(EditionEntries());
    // Changes one digit and always to a different one, so the sum keeps its length and form and
    // only the comparison can refuse it.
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
    // In turn: up out of the folder, an absolute path, a way up hidden behind a real folder, a
    // link that puts a folder elsewhere, and a hard link to a file outside.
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
        // After the "data" link this entry would be written to /etc/setup.dat if the link were
        // followed.
        entries.push_back({"data/setup.dat", "through the link"});
        // Only the end is compared, since the message starts with the path of this scene's
        // archive.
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
    // A sound archive with a matching checksum: it unpacks, and is refused only because it holds
    // no programs.
    const Offer noPrograms = scene.Publish({{"help/about.dat", "Version 9\r\n"}});
    EXPECT_EQ(scene.Failure(noPrograms),
              text::Utf8ToUtf16("「" + archive + "」には「Velkoria」の版が入っていません。"));
    WriteBytes(archive, "this is no archive");
    // The checksum is taken anew over the broken bytes, so the refusal comes from unpacking. The
    // message goes on with a detail in brackets, which is left open here.
    EXPECT_TRUE(
        scene.Failure(scene.OfferOf(archive))
            .starts_with(text::Utf8ToUtf16("「" + archive +
                                           "」を展開できません。\nアーカイブが壊れているか、"
                                           "途中で切れています（")));
    // One check is enough for both attempts, as a folder left by either would still be there.
    scene.ExpectNothingInstalled();
}

}  // namespace
}  // namespace tidewatch
