#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::testing::ReadBytes;
using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;

std::vector<std::string> Names(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder.Path()))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, CreatesOrReplacesInOneStepAndLeavesNothingElse) {
    TempFolder folder;
    const std::string path = folder / "setting.dat";
    ReplaceFileBytes(path, "first\r\n");
    EXPECT_EQ(ReadBytes(path), "first\r\n");

    ::chmod(NativePath(path).c_str(), 0640);
    ReplaceFileBytes(path, "second\r\n");
    EXPECT_EQ(ReadBytes(path), "second\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(NativePath(path).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"setting.dat"});
}

TEST(ReplaceFile, RefusesALinkAndWhatIsNoFile) {
    TempFolder folder;
    const std::string target = folder / "elsewhere.txt";
    WriteBytes(target, "theirs");
    const std::string link = folder / "setting.dat";
    std::filesystem::create_symlink(NativePath(target), NativePath(link));
    EXPECT_THROW(ReplaceFileBytes(link, "mine"), EFCreateError);
    EXPECT_EQ(ReadBytes(target), "theirs");
    EXPECT_TRUE(std::filesystem::is_symlink(NativePath(link)));

    CreateFolder(folder / "folder.dat");
    EXPECT_THROW(ReplaceFileBytes(folder / "folder.dat", "mine"), EFCreateError);
    EXPECT_THROW(ReplaceFileBytes(folder / "missing/setting.dat", "mine"), EFCreateError);
    EXPECT_EQ(Names(folder),
              (std::vector<std::string>{"elsewhere.txt", "folder.dat", "setting.dat"}));
}

}  // namespace
}  // namespace platform
