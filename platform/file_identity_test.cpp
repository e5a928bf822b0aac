#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;

TEST(FileWatch, SeesEveryKindOfChange) {
    TempFolder folder;
    const std::string path = folder / "watched.dat";
    FileWatch watch(path);
    EXPECT_FALSE(watch.Identity());

    WriteBytes(path, "one\r\n");
    const std::optional<FileIdentity> first = watch.Identity();
    ASSERT_TRUE(first);
    EXPECT_EQ(watch.Identity(), first);

    // Same size, same file; the clock may not have moved on a coarse file
    // system, so the new time is set where it surely differs.
    WriteBytes(path, "two\r\n");
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    const std::optional<FileIdentity> rewritten = watch.Identity();
    ASSERT_TRUE(rewritten);
    EXPECT_NE(rewritten, first);

    const std::string other = folder / "other.dat";
    WriteBytes(other, "two\r\n");
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);  // replaced under the same name
    const std::optional<FileIdentity> replaced = watch.Identity();
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced->inode, rewritten->inode);

    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_FALSE(watch.Identity());
}

}  // namespace
}  // namespace platform
