/*
 * Runs the whole check against real temporary folders, with only the waiting, the temporary
 * folder, the program start and the message boxes replaced by hooks. A Scene sets up a case in
 * which the update would succeed; each test spoils or changes one part, calls Run and then looks
 * at what is left: the hand-off folder, the boxes, the folders beside the old edition and the
 * programs started. The tests play Velkoria by holding its instance lock themselves, and the
 * callbacks onAsk, onWait and onStart let them step in or throw in the middle of a run.
 */
#include "tidewatch/check_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/hooks.h"
#include "platform/instance_lock.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_archive.h"
#include "tests/support/test_release.h"
#include "text/text_encoding.h"
#include "text/unicode.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;
using velkoria::test_support::ReadBytes;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

// Velkoria's side of a check: the hand-off folder in the user's temporary
// folder, the installed edition with the checker's settings, an update
// source offering 1.0.1, the user at the question and the boxes, and the
// shell.
struct Scene {
    // The hooks capture `this` and use the other members, so `hooks` is declared last: it is then
    // set up after them and taken down before them.
    Scene()
        : hooks({
              .waitForMessages =
                  [this](int milliseconds) {
                      EXPECT_EQ(milliseconds, 100);
                      // Overwritten at each wait, so it tells what the latest wait saw. The count
                      // goes up before onWait runs, so a callback that reads `waits` sees 1 during
                      // the first wait.
                      sawUpdateFolder = fs::is_directory(Handover() + "/update");
                      ++waits;
                      if (onWait) {
                          onWait();
                      }
                  },
              .temporaryFolder =
                  [this] { return std::optional<std::string>(temporary.Path() + "/"); },
              .startProgram =
                  [this](const std::string& path) {
                      // Runs before the path is recorded, so a start that throws leaves `started`
                      // empty.
                      if (onStart) {
                          onStart();
                      }
                      started.push_back(text::Utf8ToUtf16(path));
                      return std::optional(platform::StartedProgram([] { return false; }));
                  },
          }) {
        fs::create_directory(Handover());
        WriteBytes(Checker() + "/tidewatch", "checker");
        WriteBytes(Checker() + "/release_key.pem", releaseKey.PublicPem());
        WriteBytes(Checker() + "/tidewatch.ini", "source=" + source.Path() + "\n");
        velkoria::test_support::WriteTarGz(source / "velkoria-1.0.1.tar.gz",
                                           {{"velkoria", "new", 0755}, {"launcher", "new", 0755}});
        // Has to follow the writing of the archive, because ArchiveDigest reads the finished file.
        Publish("1.0.1", ArchiveDigest());
    }

    std::string Handover() const { return temporary / "velkoria"; }
    // Two levels deep on purpose: the checker cuts off the last part to get the program folder,
    // base/velkoria-1.0.0, and the new edition goes beside that one, which is the folder
    // Installed() names.
    std::string Checker() const { return base / "velkoria-1.0.0/sub_program"; }
    std::string Installed() const { return base / "velkoria-1.0.1"; }
    std::string ArchiveDigest() const {
        return velkoria::test_support::Sha256Hex(ReadBytes(source / "velkoria-1.0.1.tar.gz"));
    }
    // The manifest, signed by the release key (or by `signer`).
    void Publish(const std::string& edition, const std::string& digest,
                 const velkoria::test_support::TestReleaseKey* signer = nullptr) const {
        // The archive's name stays the same whatever the edition, so a test can offer another
        // number without packing another archive.
        const std::string manifest =
            "edition=" + edition + "\narchive=velkoria-1.0.1.tar.gz\nsha256=" + digest + "\n";
        WriteBytes(source / "manifest.txt", manifest);
        // The signature is made over the very string written as the manifest; a test that changes
        // the manifest has to come through here again to keep the signature valid.
        WriteBytes(source / "manifest.sig", (signer ? signer : &releaseKey)->Sign(manifest));
    }
    // An empty file is enough, since the checker asks only whether it exists.
    void AskFromMenu() const { WriteBytes(Handover() + "/asked_from_menu", ""); }

    int Run() {
        return RunCheck(Checker(), *Edition::Parse("1.0.0"),
                        [this](const Edition& current, const Offer& offer) {
                            // Recorded before onAsk runs, so a question that throws still counts
                            // as asked.
                            asked.push_back(current.Text() + " -> " + offer.edition.Text() +
                                            " from " + offer.sourceFolder);
                            if (onAsk) {
                                onAsk();
                            }
                            return agree;
                        });
    }
    // "text|topmost" of every box, "情報: text|topmost" of an information.
    std::vector<std::u16string> Boxes() const {
        std::vector<std::u16string> shown;
        for (const platform::MessageBoxRequest& box : boxes.Shown()) {
            // The caption and the owner are checked here for every box, so tests that compare the
            // returned texts need not repeat it. The topmost flag goes into the text instead,
            // where a missing one shows up as a difference.
            EXPECT_EQ(box.caption,
                      box.icon == platform::MessageIcon::Information ? u"情報" : u"エラー");
            EXPECT_EQ(box.owner, nullptr);
            shown.push_back((box.icon == platform::MessageIcon::Information ? u"情報: " : u"") +
                            box.text + (box.topmost ? u"|topmost" : u""));
        }
        return shown;
    }
    std::string Asked() const { return "1.0.0 -> 1.0.1 from " + source.Path(); }

    TempFolder temporary;
    TempFolder base;
    TempFolder source;
    velkoria::test_support::TestReleaseKey releaseKey;
    velkoria::test_support::MessageBoxRecorder boxes;
    std::vector<std::string> asked;
    bool agree = true;
    std::function<void()> onAsk;
    std::vector<std::u16string> started;
    int waits = 0;
    bool sawUpdateFolder = false;
    std::function<void()> onWait;
    std::function<void()> onStart;
    platform::ScopedHooks hooks;
};

TEST(RunCheck, DoesNothingWhenVelkoriaHandedNothingOver) {
    Scene scene;
    // The hand-off folder is still empty here, so a plain remove works. Without it RunCheck
    // returns 0 before it reads the settings or the source.
    fs::remove(scene.Handover());
    EXPECT_EQ(scene.Run(), 0);
    EXPECT_TRUE(scene.asked.empty());
    EXPECT_TRUE(scene.Boxes().empty());
}

TEST(RunCheck, AnswersNoUpdateByRemovingTheFolder) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> arrange;
        // Only the number of entries is compared with the scene's, so "(asked)" stands for any one
        // question.
        std::vector<std::string> asked;
    };
    // The two edition cases stop at the comparison with 1.0.0, before anything is unpacked, so the
    // checksum they publish does not matter. "1.0" counts as equal to 1.0.0.
    const Case cases[] = {
        {"no settings", [](Scene& s) { fs::remove(s.Checker() + "/tidewatch.ini"); }, {}},
        {"no source set",
         [](Scene& s) { WriteBytes(s.Checker() + "/tidewatch.ini", "# none\n"); },
         {}},
        {"the same edition", [](Scene& s) { s.Publish("1.0", std::string(64, '0')); }, {}},
        {"an older edition", [](Scene& s) { s.Publish("0.9.9", std::string(64, '0')); }, {}},
        {"the user declines", [](Scene& s) { s.agree = false; }, {"(asked)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.arrange(scene);
        EXPECT_EQ(scene.Run(), 0);
        EXPECT_FALSE(fs::exists(scene.Handover()));
        EXPECT_EQ(scene.asked.size(), c.asked.size());
        EXPECT_TRUE(scene.Boxes().empty());
        EXPECT_FALSE(fs::exists(scene.Installed()));
        EXPECT_TRUE(scene.started.empty());
    }
}

// The user learns why while Velkoria still waits; then it goes on.
TEST(RunCheck, TellsWhyWhenTheSourceCannotBeUsed) {
    Scene scene;
    fs::remove_all(scene.source.Path());
    EXPECT_EQ(scene.Run(), 1);
    EXPECT_FALSE(fs::exists(scene.Handover()));
    EXPECT_EQ(scene.Boxes(), std::vector<std::u16string>{text::Utf8ToUtf16(
                                 "最新版の確認と更新ができませんでした。\n\n更新元のフォルダー「" +
                                 scene.source.Path() + "」が見つかりません。|topmost")});
}

TEST(RunCheck, AnArchiveWhoseChecksumDiffersNeitherEndsVelkoriaNorInstalls) {
    Scene scene;
    // Publish signs this manifest with the release key, so the signature holds and the wrong
    // checksum is the only thing left to fail.
    scene.Publish("1.0.1", std::string(64, 'a'));
    EXPECT_EQ(scene.Run(), 1);
    EXPECT_EQ(scene.waits, 0) << "Velkoria was never asked to end";
    EXPECT_FALSE(fs::exists(scene.Handover()));
    ASSERT_EQ(scene.Boxes().size(), 1u);
    EXPECT_NE(scene.Boxes()[0].find(u"チェックサムが一致しない"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(scene.Installed()));
}

TEST(RunCheck, InstallsOnceVelkoriaHasEndedAndStartsTheNewLauncher) {
    Scene scene;
    // A lock object apart from the checker's, though in the same process: while this one holds the
    // name, the checker's Take reports it as held elsewhere.
    platform::InstanceLock velkoria;
    ASSERT_EQ(velkoria.Take("Velkoria"), platform::InstanceLock::Result::Taken);
    bool installedEarly = false;
    // Three attempts to take the lock fail, each followed by a wait; the third wait releases it
    // and the fourth attempt succeeds, so the count stays at 3. `installedEarly` is kept with ||,
    // so that a folder seen during one wait is not forgotten at the next.
    scene.onWait = [&] {
        installedEarly = installedEarly || fs::exists(scene.Installed());
        if (scene.waits == 3) {
            velkoria.Release();
        }
    };
    EXPECT_EQ(scene.Run(), 0);
    EXPECT_EQ(scene.asked, std::vector<std::string>{scene.Asked()});
    EXPECT_TRUE(scene.sawUpdateFolder);
    EXPECT_EQ(scene.waits, 3);
    EXPECT_FALSE(installedEarly) << "nothing is installed while Velkoria runs";
    EXPECT_EQ(ReadBytes(scene.Installed() + "/velkoria"), "new");
    // A successful run leaves the hand-off folder in place with both files in it. Their line ends
    // differ: CR LF after the path here, a bare LF after each of the two paths in
    // edition_switch.dat.
    EXPECT_EQ(ReadBytes(scene.Handover() + "/my_app_save_path.dat"), scene.Installed() + "\r\n");
    EXPECT_EQ(ReadBytes(scene.Handover() + "/edition_switch.dat"),
              scene.base / "velkoria-1.0.0" + "\n" + scene.Installed() + "\n")
        << "the old edition's folder and the new one's, for the new edition's start";
    EXPECT_EQ(scene.started,
              std::vector<std::u16string>{text::Utf8ToUtf16(scene.Installed() + "/launcher")});
    EXPECT_TRUE(scene.Boxes().empty());
    EXPECT_EQ(velkoria.Take("Velkoria"), platform::InstanceLock::Result::Taken)
        << "the lock is free for the new Velkoria";
}

TEST(RunCheck, GivesTheUpdateUpWhenVelkoriaDoesNotEnd) {
    Scene scene;
    platform::InstanceLock velkoria;
    ASSERT_EQ(velkoria.Take("Velkoria"), platform::InstanceLock::Result::Taken);
    EXPECT_EQ(scene.Run(), 1);
    // The hook returns at once, so the 600 waits of 100 milliseconds, a minute in a real run, cost
    // the test no time.
    EXPECT_EQ(scene.waits, kMostEndWaits);
    EXPECT_FALSE(fs::exists(scene.Handover()));
    EXPECT_EQ(scene.Boxes(), std::vector<std::u16string>{
                                 u"「Velkoria」が終了しないため、更新を中止しました。|topmost"});
    EXPECT_FALSE(fs::exists(scene.Installed()));
    // The one entry left is velkoria-1.0.0: the edition had been unpacked before Velkoria was
    // asked to end, and that work has to be gone as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(scene.base.Path()), {}), 1);
}

// Anyone who can write to the source can put an archive and a manifest with
// its checksum there: without the release key's signature nothing of it is
// installed, Velkoria is never asked to end, and the user learns why.
TEST(RunCheck, InstallsNothingThatTheReleaseKeyDidNotSign) {
    // Lives outside the loop because the second case's lambda holds it by reference.
    const velkoria::test_support::TestReleaseKey someoneElse;
    struct Case {
        const char* name;
        std::function<void(Scene&)> arrange;
        std::u16string told;
    };
    const Case cases[] = {
        {"unsigned", [](Scene& s) { fs::remove(s.source / "manifest.sig"); },
         u"に署名（manifest.sig）がないため、新しい版をインストールしませんでした。"},
        {"signed by another key",
         [&](Scene& s) { s.Publish("1.0.1", s.ArchiveDigest(), &someoneElse); },
         u"の署名が正しくないため、新しい版をインストールしませんでした。"},
        {"no release key in this edition",
         [](Scene& s) { fs::remove(s.Checker() + "/release_key.pem"); },
         u"には新しい版の署名を確かめる鍵"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // A source that everyone may write, and an archive whose launcher
        // would run as the user.
        fs::permissions(scene.source.Path(), fs::perms::all);
        velkoria::test_support::WriteTarGz(
            scene.source / "velkoria-1.0.1.tar.gz",
            {{"velkoria", "#!/bin/sh\n", 0755}, {"launcher", "#!/bin/sh\nid > ~/x\n", 0755}});
        // The archive has just been rewritten, so its checksum is new. Publishing again makes the
        // whole offer valid once more, and the case's own change is then the only reason for a
        // refusal.
        scene.Publish("1.0.1", scene.ArchiveDigest());
        c.arrange(scene);
        EXPECT_EQ(scene.Run(), 1);
        EXPECT_TRUE(scene.asked.empty()) << "nothing unsigned is offered";
        EXPECT_EQ(scene.waits, 0) << "Velkoria was never asked to end";
        EXPECT_FALSE(fs::exists(scene.Handover()));
        EXPECT_FALSE(fs::exists(scene.Installed()));
        EXPECT_TRUE(scene.started.empty());
        ASSERT_EQ(scene.Boxes().size(), 1u);
        // The beginning and the telling part are checked apart because the text between them may
        // name temporary folders, which differ from run to run.
        EXPECT_TRUE(scene.Boxes()[0].starts_with(u"最新版の確認と更新ができませんでした。\n\n"));
        EXPECT_NE(scene.Boxes()[0].find(c.told), std::u16string::npos)
            << text::Utf16ToUtf8(scene.Boxes()[0]);
    }
}

// Asked from the menu, the checker says why there is nothing to do; at the
// start it stays silent.
TEST(RunCheck, FromTheMenuSaysWhenThereIsNothingToDo) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> arrange;
        std::u16string told;
    };
    const Case cases[] = {
        {"the newest edition in use", [](Scene& s) { s.Publish("1.0", s.ArchiveDigest()); },
         u"情報: お使いの「Velkoria」は最新版です。|topmost"},
        {"no update source", [](Scene& s) { fs::remove(s.Checker() + "/tidewatch.ini"); },
         u"情報: 更新元が設定されていないため、最新版を確認できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.AskFromMenu();
        c.arrange(scene);
        std::vector<platform::MessageBoxRequest> shown;
        bool velkoriaWaited = false;
        // Laid over the scene's own hooks to look at the hand-off folder at the very moment the
        // box is shown; after the run it is gone in any case. The boxes are therefore read from
        // `shown`, not from scene.Boxes().
        const platform::ScopedHooks box({.messageBox = [&](const platform::MessageBoxRequest& b) {
            velkoriaWaited = fs::exists(scene.Handover());
            shown.push_back(b);
            return platform::MessageAnswer::Ok;
        }});
        EXPECT_EQ(scene.Run(), 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, u"情報");
        EXPECT_TRUE(shown[0].topmost);
        // Puts the box into the form that Boxes() gives and compares only the beginning. The first
        // case spells its text out to "|topmost" and so is matched in full; the second stops
        // before the path of the settings file, which varies.
        EXPECT_TRUE((u"情報: " + shown[0].text + u"|topmost").starts_with(c.told))
            << text::Utf16ToUtf8(shown[0].text);
        EXPECT_TRUE(velkoriaWaited) << "no window of Velkoria's took the keyboard meanwhile";
        EXPECT_FALSE(fs::exists(scene.Handover()));
    }
}

// Whatever the checker meets, a standard exception among it, the hand-off
// folder goes and the user learns why, so Velkoria never waits on a checker
// that died.
TEST(RunCheck, AnyFailureRemovesTheFolderAndIsTold) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::u16string told;
    };
    const Case cases[] = {
        {"memory", [] { throw std::bad_alloc(); },
         u"メモリが不足しています（Cannot allocate memory）"},
        {"the file system",
         [] {
             throw fs::filesystem_error("x", "/x",
                                        std::make_error_code(std::errc::permission_denied));
         },
         u"アクセスが許可されていません（Permission denied）\n「/x」"},
        {"anything else", [] { throw std::runtime_error("odd"); }, u"odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // The throw comes out of the question itself, after the offer has been read and before
        // anything is unpacked, and lands in the first catch block of CheckAndUpdate.
        scene.onAsk = c.fail;
        EXPECT_EQ(scene.Run(), 1);
        EXPECT_FALSE(fs::exists(scene.Handover()));
        EXPECT_EQ(scene.Boxes(),
                  std::vector<std::u16string>{u"最新版の確認と更新ができませんでした。\n\n" +
                                              c.told + u"|topmost"});
        EXPECT_EQ(std::distance(fs::directory_iterator(scene.base.Path()), {}), 1)
            << "nothing of an unpacking";
    }
}

// Between the steps that tell their own failures, while Velkoria is asked
// to end and once the edition is in place, a failure still removes the
// folder and is told.
TEST(RunCheck, AFailureAfterVelkoriaWasAskedToEndIsToldAndFreesVelkoria) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> arrange;
    };
    // Both throws happen outside the try blocks of CheckAndUpdate and so reach RunCheck, which
    // hands them to GiveUp. On the way out the checker's own lock object is destroyed, which is
    // what the last expectation of the loop looks at.
    const Case cases[] = {
        {"while Velkoria ends", [](Scene& s) { s.onWait = [] { throw std::bad_alloc(); }; }},
        {"while the launcher starts", [](Scene& s) { s.onStart = [] { throw std::bad_alloc(); }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        platform::InstanceLock velkoria;
        ASSERT_EQ(velkoria.Take("Velkoria"), platform::InstanceLock::Result::Taken);
        c.arrange(scene);
        // The first case has set onWait to throw and keeps the lock held. The second must get past
        // the waiting to reach the launcher, so its first wait releases the lock.
        if (!scene.onWait) {
            scene.onWait = [&] { velkoria.Release(); };
        }
        EXPECT_EQ(scene.Run(), 1);
        EXPECT_TRUE(scene.sawUpdateFolder);
        EXPECT_FALSE(fs::exists(scene.Handover()));
        // The headline is GiveUp's general one even when the edition is already installed, since
        // the text about a failed update belongs to the try block around the install.
        EXPECT_EQ(scene.Boxes(), std::vector<std::u16string>{
                                     u"最新版の確認と更新ができませんでした。\n\n"
                                     u"メモリが不足しています（Cannot allocate memory）|topmost"});
        // In the first case the test still holds the lock here; letting go first makes the
        // following Take depend on the checker alone.
        velkoria.Release();
        EXPECT_EQ(velkoria.Take("Velkoria"), platform::InstanceLock::Result::Taken)
            << "the checker holds Velkoria's lock no longer";
    }
}

// An edition that would fail the install once Velkoria had ended is refused
// while Velkoria still runs: an edition of 200 numbers would name a folder
// too long for any file system.
TEST(RunCheck, AnEditionThatCannotNameAFolderIsRefusedBeforeVelkoriaEnds) {
    Scene scene;
    std::string edition = "1";
    // Adds 199 times ".1" to the first "1": 200 numbers in 399 characters, where common file
    // systems allow 255 bytes in a name.
    for (int i = 1; i < 200; ++i) {
        edition += ".1";
    }
    // Checksum and signature are both right, so the refusal can come only from the edition itself,
    // and it comes before the user is asked.
    scene.Publish(edition, scene.ArchiveDigest());
    EXPECT_EQ(scene.Run(), 1);
    EXPECT_TRUE(scene.asked.empty());
    EXPECT_EQ(scene.waits, 0);
    ASSERT_EQ(scene.Boxes().size(), 1u);
    EXPECT_NE(scene.Boxes()[0].find(u"「edition」が正しくありません。"), std::u16string::npos);
}

// What checkers killed outright left beside the program folder goes at the
// next check, and the edition is installed under its own name, not a
// numbered one.
TEST(RunCheck, CleansUpWhatAKilledCheckerLeft) {
    Scene scene;
    // Two kinds of remains: an unpacking folder with its "owned" file, and a finished edition that
    // still carries the ".velkoria-unfinished" mark.
    WriteBytes(scene.base / ".velkoria-update-AbCdEf/owned", "");
    WriteBytes(scene.base / ".velkoria-update-AbCdEf/edition/velkoria", "half unpacked");
    WriteBytes(scene.base / "velkoria-1.0.1/.velkoria-unfinished", "");
    WriteBytes(scene.base / "velkoria-1.0.1/velkoria", "installed, never handed over");
    // Leftovers are removed before the offer is read, so declining is enough to see it. It also
    // keeps an install from adding a folder: of the three entries in the base folder, only
    // velkoria-1.0.0 may remain.
    scene.agree = false;
    EXPECT_EQ(scene.Run(), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(scene.base.Path()), {}), 1);
}

// The hand-off names the new edition's folder by its bytes, whatever they
// would read as.
TEST(RunCheck, NamesTheNewEditionsFolderByItsBytes) {
    Scene scene;
    // The byte E9 followed by a slash is not valid UTF-8, so a path that went through a conversion
    // to text and back would come out changed.
    const std::string checker = scene.base / "caf\xE9/velkoria-1.0.0/sub_program";
    fs::create_directories(checker);
    // The copied settings name the source by its full path, so the offer is found from the new
    // place too.
    fs::copy(scene.Checker(), checker, fs::copy_options::recursive);
    // Called directly because Scene::Run would pass the scene's own checker folder. Nobody holds
    // Velkoria's lock here, so the install goes ahead without a wait.
    const int result = RunCheck(checker, *Edition::Parse("1.0.0"),
                                [](const Edition&, const Offer&) { return true; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(scene.Handover() + "/my_app_save_path.dat"),
              scene.base / "caf\xE9/velkoria-1.0.1\r\n");
}

}  // namespace
}  // namespace tidewatch
