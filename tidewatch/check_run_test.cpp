#include "tidewatch/check_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/hooks.h"
#include "platform/instance_lock.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_archive.h"
#include "text/text_encoding.h"
#include "text/unicode.h"
#include "tidewatch/archive_digest.h"

namespace tidewatch {
namespace {

namespace fs = std::filesystem;
using velkoria::testing::ReadBytes;
using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;

// Velkoria's side of a check: the hand-off folder in the user's temporary
// folder, the installed edition with the checker's settings, an update
// source offering 1.0.1, the user at the question and the boxes, and the
// shell.
struct Scene {
    Scene()
        : hooks({
              .waitForMessages =
                  [this](int milliseconds) {
                      EXPECT_EQ(milliseconds, 100);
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
                      started.push_back(text::Utf8ToUtf16(path));
                      return std::optional(platform::StartedProgram([] { return false; }));
                  },
          }) {
        fs::create_directory(Handover());
        WriteBytes(Checker() + "/tidewatch", "checker");
        WriteBytes(Checker() + "/tidewatch.ini", "source=" + source.Path() + "\n");
        velkoria::testing::WriteTarGz(source / "velkoria-1.0.1.tar.gz",
                                      {{"velkoria", "new", 0755}, {"launcher", "new", 0755}});
        Publish("1.0.1", CopyWithSha256(source / "velkoria-1.0.1.tar.gz", "/dev/null"));
    }

    std::string Handover() const { return temporary / "velkoria"; }
    std::string Checker() const { return base / "velkoria-1.0.0/sub_program"; }
    std::string Installed() const { return base / "velkoria-1.0.1"; }
    void Publish(const std::string& edition, const std::string& digest) const {
        WriteBytes(
            source / "manifest.txt",
            "edition=" + edition + "\narchive=velkoria-1.0.1.tar.gz\nsha256=" + digest + "\n");
    }

    int Run() {
        return RunCheck(Checker(), *Edition::Parse("1.0.0"),
                        [this](const Edition& current, const Edition& offered) {
                            asked.push_back(current.Text() + " -> " + offered.Text());
                            return agree;
                        });
    }
    // "text|topmost" of every box.
    std::vector<std::u16string> Boxes() const {
        std::vector<std::u16string> shown;
        for (const platform::MessageBoxRequest& box : boxes.Shown()) {
            EXPECT_EQ(box.caption, u"エラー");
            EXPECT_EQ(box.owner, nullptr);
            shown.push_back(box.text + (box.topmost ? u"|topmost" : u""));
        }
        return shown;
    }

    TempFolder temporary;
    TempFolder base;
    TempFolder source;
    velkoria::testing::MessageBoxRecorder boxes;
    std::vector<std::string> asked;
    bool agree = true;
    std::vector<std::u16string> started;
    int waits = 0;
    bool sawUpdateFolder = false;
    std::function<void()> onWait;
    platform::ScopedHooks hooks;
};

TEST(RunCheck, DoesNothingWhenVelkoriaHandedNothingOver) {
    Scene scene;
    fs::remove(scene.Handover());
    EXPECT_EQ(scene.Run(), 0);
    EXPECT_TRUE(scene.asked.empty());
    EXPECT_TRUE(scene.Boxes().empty());
}

TEST(RunCheck, AnswersNoUpdateByRemovingTheFolder) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> arrange;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"no settings", [](Scene& s) { fs::remove(s.Checker() + "/tidewatch.ini"); }, {}},
        {"no source set",
         [](Scene& s) { WriteBytes(s.Checker() + "/tidewatch.ini", "# none\n"); },
         {}},
        {"the same edition", [](Scene& s) { s.Publish("1.0", std::string(64, '0')); }, {}},
        {"an older edition", [](Scene& s) { s.Publish("0.9.9", std::string(64, '0')); }, {}},
        {"the user declines", [](Scene& s) { s.agree = false; }, {"1.0.0 -> 1.0.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.arrange(scene);
        EXPECT_EQ(scene.Run(), 0);
        EXPECT_FALSE(fs::exists(scene.Handover()));
        EXPECT_EQ(scene.asked, c.asked);
        EXPECT_TRUE(scene.Boxes().empty());
        EXPECT_FALSE(fs::exists(scene.Installed()));
        EXPECT_TRUE(scene.started.empty());
    }
}

// Velkoria goes on first; then the user learns why.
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
    platform::InstanceLock velkoria;
    ASSERT_EQ(velkoria.Take("Velkoria"), platform::InstanceLock::Result::Taken);
    bool installedEarly = false;
    scene.onWait = [&] {
        installedEarly = installedEarly || fs::exists(scene.Installed());
        if (scene.waits == 3) {
            velkoria.Release();
        }
    };
    EXPECT_EQ(scene.Run(), 0);
    EXPECT_EQ(scene.asked, std::vector<std::string>{"1.0.0 -> 1.0.1"});
    EXPECT_TRUE(scene.sawUpdateFolder);
    EXPECT_EQ(scene.waits, 3);
    EXPECT_FALSE(installedEarly) << "nothing is installed while Velkoria runs";
    EXPECT_EQ(ReadBytes(scene.Installed() + "/velkoria"), "new");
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
    EXPECT_EQ(scene.waits, kMostEndWaits);
    EXPECT_FALSE(fs::exists(scene.Handover()));
    EXPECT_EQ(scene.Boxes(), std::vector<std::u16string>{
                                 u"「Velkoria」が終了しないため、更新を中止しました。|topmost"});
    EXPECT_FALSE(fs::exists(scene.Installed()));
    EXPECT_EQ(std::distance(fs::directory_iterator(scene.base.Path()), {}), 1);
}

}  // namespace
}  // namespace tidewatch
