/*
 * Checks NewFile in a real temporary folder: what was written stays only after Keep(), and a name
 * already taken is left alone.
 */
#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::test_support::ReadBytes;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

TEST(NewFile, IsKeptWholeOrLeavesNothing) {
    TempFolder folder;
    const std::string path = folder / "export.csv";
    {
        const std::unique_ptr<NewFile> abandoned = NewFile::Create(path);
        ASSERT_TRUE(abandoned);
        abandoned->Write("first piece\r\n");
    }
    // The object went out of scope without Keep(), so even the piece already written is gone.
    EXPECT_FALSE(PathExists(path));

    const std::unique_ptr<NewFile> file = NewFile::Create(path);
    ASSERT_TRUE(file);
    EXPECT_FALSE(NewFile::Create(path)) << "a file being made is never replaced";
    file->Write("one\r\n");
    file->Write("two\r\n");
    file->Keep();
    EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n");

    WriteBytes(folder / "taken.csv", "theirs");
    EXPECT_FALSE(NewFile::Create(folder / "taken.csv"));
    EXPECT_EQ(ReadBytes(folder / "taken.csv"), "theirs");
    // Create() reports failure in two ways: a taken name gives null, a missing folder throws.
    // Callers have to expect both.
    EXPECT_THROW(NewFile::Create(folder / "missing/export.csv"), EFCreateError);
}

}  // namespace
}  // namespace platform
