#include "launcher/launch_sequence.h"

#include <gtest/gtest.h>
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

using velkoria::testing::WriteBytes;

// The system around the launcher: the user's temporary folder, the shell,
// the desktop's windows with Velkoria's turning up after `windowAfter`
// looks (never when 0), and the user at the boxes.
struct Scene {
    Scene()
        : previousFolder(std::filesystem::current_path()),
          hooks({
              .sleep = [this](int milliseconds) { sleeps.push_back(milliseconds); },
              .raiseWindowTitled =
                  [this](const std::u16string& title) {
                      EXPECT_EQ(title, u"Velkoria");
                      return ++looks == windowAfter;
                  },
              .temporaryFolder =
                  [this] { return std::optional<std::string>(temporary.Path() + "/"); },
              .startProgram =
                  [this](const std::string& path) {
                      started.push_back(text::Utf8ToUtf16(path));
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
    velkoria::testing::TempFolder temporary;
    velkoria::testing::MessageBoxRecorder boxes;
    std::vector<std::u16string> started;
    std::vector<int> sleeps;
    int looks = 0;
    int windowAfter = 1;
    platform::ScopedHooks hooks;
};

const std::u16string kDone =
    u"情報|「Velkoria」の更新が完了しました！\n最新の「Velkoria」を起動します。|topmost";

TEST(RunLauncher, WithoutAHandoverFolderDoesNothing) {
    Scene scene;
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(scene.Boxes().empty());
    EXPECT_TRUE(scene.started.empty());
    EXPECT_EQ(scene.looks, 0);
}

TEST(RunLauncher, TakesAFolderPlantedAsALinkForNone) {
    Scene scene;
    velkoria::testing::TempFolder planted;
    WriteBytes(planted / "my_app_save_path.dat", "/somewhere/else\n");
    ASSERT_EQ(::symlink(planted.Path().c_str(), scene.Folder().c_str()), 0);
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(scene.Boxes().empty());
    EXPECT_TRUE(scene.started.empty());
}

TEST(RunLauncher, StartsTheProgramInTheSavedFolderAndBringsItToTheFront) {
    struct Case {
        const char* name;
        std::string file;
        std::u16string program;
    };
    const Case cases[] = {
        {"code page 932, CR LF, a second line",
         text::ToAnsi(u"/opt/ベルコリア 1.0.1\r\n/not/this\r\n"),
         u"/opt/ベルコリア 1.0.1/velkoria"},
        {"no line break", "/opt/velkoria-1.0.1", u"/opt/velkoria-1.0.1/velkoria"},
        {"UTF-8 with its mark, LF",
         text::EncodeText(u"/opt/ベルコリア\n", text::TextEncoding::Utf8),
         u"/opt/ベルコリア/velkoria"},
        {"UTF-16 LE, CR", text::EncodeText(u"/opt/ベルコリア\r/x", text::TextEncoding::Utf16LE),
         u"/opt/ベルコリア/velkoria"},
        {"UTF-16 BE", text::EncodeText(u"/opt/ベルコリア", text::TextEncoding::Utf16BE),
         u"/opt/ベルコリア/velkoria"},
        {"a separator at the end is kept", "/opt/velkoria/\r\n", u"/opt/velkoria//velkoria"},
        {"spaces are kept", " /opt/velkoria \r\n", u" /opt/velkoria /velkoria"},
        {"an empty file", "", u"/velkoria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.Save(c.file);
        scene.windowAfter = 3;
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_EQ(scene.Boxes(), std::vector<std::u16string>{kDone});
        EXPECT_EQ(scene.started, std::vector<std::u16string>{c.program});
        EXPECT_EQ(scene.looks, 3);
        EXPECT_EQ(scene.sleeps, (std::vector<int>{100, 100}));
        EXPECT_TRUE(std::filesystem::is_directory(scene.Folder())) << "the new Velkoria removes it";
    }
}

TEST(RunLauncher, GivesUpLookingForTheWindowAfterAHundredTries) {
    Scene scene;
    scene.Save("/opt/velkoria-1.0.1\r\n");
    scene.windowAfter = 0;
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(scene.looks, 100);
    EXPECT_EQ(scene.sleeps, std::vector<int>(100, 100));
}

TEST(RunLauncher, AMissingSaveFileIsReportedThenTheEmptyPathIsOpened) {
    Scene scene;
    std::filesystem::create_directory(scene.Folder());
    EXPECT_EQ(RunLauncher(), 1);
    const std::vector<std::u16string> boxes = scene.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], kDone);
    EXPECT_TRUE(boxes[1].starts_with(u"launcher|Cannot open file")) << text::ToAnsi(boxes[1]);
    EXPECT_EQ(scene.started, std::vector<std::u16string>{u""});
    EXPECT_EQ(scene.looks, 0);
}

}  // namespace
}  // namespace launcher
