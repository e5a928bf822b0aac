/*
 * Runs RunLauncher from start to end against a real temporary folder, with the sleep, window,
 * temporary-folder and program-start calls replaced by hooks. Each Scene installs the hooks,
 * records what the launcher did through them, and puts the process-wide state back when it ends. A
 * test fills the hand-over folder first, then calls RunLauncher, then compares the boxes, started
 * paths, looks and pauses with what it expects. Program files are real files with real modes, so
 * the check for a program runs against the disk.
 */
#include "launcher/launch_sequence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/application.h"
#include "platform/hooks.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/text_encoding.h"
#include "text/unicode.h"

namespace launcher {
namespace {

using velkoria::test_support::WriteBytes;

// The system around the launcher: the user's temporary folder, the shell,
// the desktop's windows with Velkoria's turning up after `windowAfter`
// looks (never when 0), and the user at the boxes.
struct Scene {
    // The current folder is noted here because RunLauncher changes it for the whole process. The
    // title is set apart from "Velkoria" so that a box captioned by the application can be told
    // from the launcher's own.
    Scene()
        : previousFolder(std::filesystem::current_path()),
          hooks({
              .sleep = [this](int milliseconds) { sleeps.push_back(milliseconds); },
              .raiseWindowTitled =
                  [this](const std::u16string& title) {
                      EXPECT_EQ(title, u"Velkoria");
                      // Counts the look before comparing: with windowAfter at 3 the answers are
                      // false, false, true. Since the count is at least 1 here, 0 never matches.
                      return ++looks == windowAfter;
                  },
              .temporaryFolder =
                  [this] { return std::optional<std::string>(temporary.Path() + "/"); },
              .startProgram =
                  [this](const std::string& path) {
                      started.push_back(path);
                      // A filled optional stands for a start that worked, so RunLauncher goes on
                      // to look for the window.
                      return std::optional(platform::StartedProgram([] { return false; }));
                  },
          }) {
        platform::Application::SetTitle(u"launcher");
    }
    ~Scene() {
        std::filesystem::current_path(previousFolder);
        platform::Application::SetTitle(u"Velkoria");
    }

    std::string Folder() const { return temporary / "velkoria"; }
    // Writing the file also creates the hand-over folder, so a test that saves need not make it
    // first.
    void Save(const std::string& bytes) const {
        WriteBytes(Folder() + "/my_app_save_path.dat", bytes);
    }

    // "caption|text|topmost" of every box.
    std::vector<std::u16string> Boxes() const {
        std::vector<std::u16string> shown;
        for (const platform::MessageBoxRequest& box : boxes.Shown()) {
            shown.push_back(box.caption + u"|" + box.text + (box.topmost ? u"|topmost" : u""));
        }
        return shown;
    }

    std::filesystem::path previousFolder;
    velkoria::test_support::TempFolder temporary;
    velkoria::test_support::MessageBoxRecorder boxes;
    std::vector<std::string> started;
    std::vector<int> sleeps;
    int looks = 0;
    int windowAfter = 1;
    // Declared last, so it is destroyed first: the hooks hold a pointer to this Scene and must be
    // gone before the lists and counters they write to.
    platform::ScopedHooks hooks;
};

const std::u16string kDone =
    u"情報|「Velkoria」の更新が完了しました！\n最新の「Velkoria」を起動します。|topmost";

TEST(RunLauncher, WithoutAHandoverFolderDoesNothing) {
    // The temporary folder exists, but nothing has made "velkoria" inside it.
    Scene scene;
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(scene.Boxes().empty());
    EXPECT_TRUE(scene.started.empty());
    EXPECT_EQ(scene.looks, 0);
}

TEST(RunLauncher, TakesAFolderPlantedAsALinkForNone) {
    Scene scene;
    velkoria::test_support::TempFolder planted;
    WriteBytes(planted / "my_app_save_path.dat", "/somewhere/else\n");
    // The link leads to a folder with a readable save file, so a launcher that followed it would
    // show a box. The empty lists prove that it stopped at the link itself.
    ASSERT_EQ(::symlink(planted.Path().c_str(), scene.Folder().c_str()), 0);
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(scene.Boxes().empty());
    EXPECT_TRUE(scene.started.empty());
}

// A folder of the new edition, with its program, under `base`.
std::string EditionFolder(const velkoria::test_support::TempFolder& base, const std::string& name) {
    const std::string folder = base / name;
    WriteBytes(folder + "/velkoria", "#!/bin/sh\n");
    ::chmod((folder + "/velkoria").c_str(), 0755);
    return folder;
}

TEST(RunLauncher, StartsTheProgramInTheSavedFolderAndBringsItToTheFront) {
    velkoria::test_support::TempFolder base;
    // This name is on disk in ANSI bytes and the next in UTF-8. Both are later saved without a
    // mark, so they are found only if the bytes pass through unchanged.
    const std::string ansi = EditionFolder(base, text::ToAnsi(u"ベルコリア 1.0.1"));
    const std::string utf8 = EditionFolder(base, "ベルコリア");
    const std::string latin1 = EditionFolder(base, "caf\xE9");
    const std::string spaced = EditionFolder(base, " velkoria ");
    struct Case {
        const char* name;
        // The raw content of the save file, followed by the exact path that must be started for
        // it.
        std::string file;
        std::string program;
    };
    const Case cases[] = {
        {"bytes without a mark, CR LF, a second line", ansi + "\r\n/not/this\r\n",
         ansi + "/velkoria"},
        {"bytes that are no UTF-8", latin1 + "\r\n", latin1 + "/velkoria"},
        {"no line break", utf8, utf8 + "/velkoria"},
        {"UTF-8 with its mark, LF",
         text::EncodeText(text::Utf8ToUtf16(utf8) + u"\n", text::TextEncoding::Utf8),
         utf8 + "/velkoria"},
        {"UTF-16 LE, CR",
         text::EncodeText(text::Utf8ToUtf16(utf8) + u"\r/x", text::TextEncoding::Utf16LE),
         utf8 + "/velkoria"},
        {"UTF-16 BE", text::EncodeText(text::Utf8ToUtf16(utf8), text::TextEncoding::Utf16BE),
         utf8 + "/velkoria"},
        {"a separator at the end is kept", utf8 + "/\r\n", utf8 + "//velkoria"},
        {"spaces are kept", spaced + "\r\n", spaced + "/velkoria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Scene for each case starts the counters and lists from nothing, while the edition
        // folders outside the loop are shared.
        Scene scene;
        scene.Save(c.file);
        scene.windowAfter = 3;
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_EQ(scene.Boxes(), std::vector<std::u16string>{kDone});
        EXPECT_EQ(scene.started, std::vector<std::string>{c.program});
        EXPECT_EQ(scene.looks, 3);
        // The third look succeeds, so there are pauses after the first and second only.
        EXPECT_EQ(scene.sleeps, (std::vector<int>{100, 100}));
        EXPECT_TRUE(std::filesystem::is_directory(scene.Folder())) << "the new Velkoria removes it";
    }
}

// A program that is not there is not started and the user learns where it
// was looked for; the launcher never says the update went well for nothing.
TEST(RunLauncher, SaysSoWhenTheProgramIsNotThere) {
    velkoria::test_support::TempFolder base;
    const std::string notAProgram = base / "plain";
    WriteBytes(notAProgram + "/velkoria", "");
    ::chmod((notAProgram + "/velkoria").c_str(), 0644);
    // The empty name saves a file holding just a line break. Its first line is empty, so the path
    // becomes "/velkoria", which the box must show.
    for (const std::string& folder : {base / "missing", notAProgram, std::string()}) {
        SCOPED_TRACE(folder);
        Scene scene;
        scene.Save(folder + "\r\n");
        EXPECT_EQ(RunLauncher(), 1);
        // The completion box comes first because it is shown before the save file is read; the
        // error box then names the full path that was tried.
        EXPECT_EQ(
            scene.Boxes(),
            (std::vector<std::u16string>{
                kDone, u"エラー|新しい版の「Velkoria」が見つからないため、起動できません。\n「" +
                           text::Utf8ToUtf16(folder) + u"/velkoria」|topmost"}));
        EXPECT_TRUE(scene.started.empty());
        EXPECT_EQ(scene.looks, 0);
    }
}

TEST(RunLauncher, GivesUpLookingForTheWindowAfterAHundredTries) {
    Scene scene;
    velkoria::test_support::TempFolder base;
    scene.Save(EditionFolder(base, "velkoria-1.0.1") + "\r\n");
    // Zero means the window never turns up, yet the run still returns 0 because the program itself
    // was started.
    scene.windowAfter = 0;
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(scene.looks, 100);
    // The count comes first and the value second: a hundred pauses of 100 ms, including one after
    // the last look.
    EXPECT_EQ(scene.sleeps, std::vector<int>(100, 100));
}

TEST(RunLauncher, AMissingSaveFileIsReportedThenTheEmptyPathIsOpened) {
    Scene scene;
    // With the folder present but no file in it, the run gets past the folder check and fails
    // while reading.
    std::filesystem::create_directory(scene.Folder());
    EXPECT_EQ(RunLauncher(), 1);
    const std::vector<std::u16string> boxes = scene.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], kDone);
    // The caption is the title set by Scene, which shows that this box came from the application's
    // exception display and not from ReportFailure.
    EXPECT_TRUE(boxes[1].starts_with(u"launcher|Cannot open file")) << text::ToAnsi(boxes[1]);
    // Reading failed before the path was assigned, so the last start is given an empty string. It
    // counts as started here, but the run still returns 1 and looks for no window.
    EXPECT_EQ(scene.started, std::vector<std::string>{""});
    EXPECT_EQ(scene.looks, 0);
}

}  // namespace
}  // namespace launcher
