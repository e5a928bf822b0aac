#include <gtest/gtest.h>

#include <filesystem>

#include "input/file_select.h"
#include "platform/desktop_folder.h"
#include "platform/hooks.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace velkoria {
namespace {

// Answers the dialog instead of a user and keeps what it was shown.
class DialogStandIn {
  public:
    explicit DialogStandIn(std::optional<std::u16string> answer,
                           std::function<void()> whileOpen = {})
        : hooks_(
              {.openFileDialog = [this, answer, whileOpen](const platform::OpenFileDialog& dialog) {
                  shown.push_back(dialog);
                  if (whileOpen) {
                      whileOpen();
                  }
                  return answer;
              }}) {}

    std::vector<platform::OpenFileDialog> shown;

  private:
    platform::ScopedHooks hooks_;
};

class DesktopAt {
  public:
    explicit DesktopAt(std::string folder)
        : hooks_({.desktopFolder = [folder] { return folder; }}) {}

  private:
    platform::ScopedHooks hooks_;
};

TEST(FileSelect, StartsOnTheDesktopAndKeepsTheChosenFileByteForByte) {
    test_support::TempFolder desktop;
    test_support::TempFolder elsewhere;
    const DesktopAt desktopAt(desktop.Path());
    const std::filesystem::path before = std::filesystem::current_path();
    // A dialog that moves the current folder, as some systems' dialogs do.
    // "é" and "〜" have no code page 932 form of their own; the path keeps them.
    DialogStandIn dialog(u"/data/住所録〜café.csv",
                         [&] { std::filesystem::current_path(elsewhere.Path()); });
    platform::OpenFileDialog request{
        nullptr,       u"CSVファイルの参照", u"CSVファイル(*.csv)|*.csv",
        u"/somewhere", u"old.csv",           u"選択(&S)"};

    FileSelect select;
    ASSERT_TRUE(select.Select(request));

    EXPECT_EQ(select.Path, "/data/住所録〜café.csv");
    EXPECT_EQ(std::filesystem::current_path(), before);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].initialFolder, platform::PathText(desktop.Path()));
    EXPECT_EQ(dialog.shown[0].fileName, u"");
    EXPECT_EQ(dialog.shown[0].title, u"CSVファイルの参照");
    EXPECT_EQ(dialog.shown[0].filter, u"CSVファイル(*.csv)|*.csv");
    EXPECT_EQ(dialog.shown[0].okButtonText, u"選択(&S)");
}

TEST(FileSelect, CancelChoosesNothing) {
    DialogStandIn dialog(std::nullopt);
    platform::OpenFileDialog request;
    FileSelect select;
    EXPECT_FALSE(select.Select(request));
    EXPECT_EQ(select.Path, "");
    // A dialog set up without them gets the general filter and title.
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].filter, u"すべてのファイル(*.*)|*.*");
    EXPECT_EQ(dialog.shown[0].title, u"ファイルの参照");
}

}  // namespace
}  // namespace velkoria
