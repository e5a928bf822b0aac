/*
 * Checks HeldOutput on both sides of its memory limit, mostly with a limit of 8 bytes that short
 * strings can cross. The output files have a temporary folder of their own, so whether the other
 * folder is empty tells whether a file was made.
 */
#include "platform/held_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/filesystem_path.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::test_support::TempFolder;

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// A new file to write to and read back, apart from the held output's folder.
File Output(const std::string& path) {
    File file(std::fopen(path.c_str(), "w+b"), &std::fclose);
    EXPECT_TRUE(file) << path;
    return file;
}

std::string Content(std::FILE* file) {
    // The C library needs a reposition between writing to a stream and reading from it, besides
    // the return to the start.
    std::rewind(file);
    std::string bytes;
    char buffer[256];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        bytes.append(buffer, got);
    }
    return bytes;
}

TEST(HeldOutput, KeepsASmallOutputInMemoryAndABigOneInAFileAndGivesItOutInOrder) {
    TempFolder folder;
    TempFolder outputs;
    {
        HeldOutput small(folder.Path(), 8);
        small.Add("abc");
        // 3 and 5 bytes make exactly 8, which still stays in memory.
        small.Add("defgh");
        EXPECT_TRUE(std::filesystem::is_empty(FilesystemPath(folder.Path())));
        const File out = Output(outputs / "small");
        ASSERT_TRUE(small.WriteTo(out.get()));
        EXPECT_EQ(Content(out.get()), "abcdefgh");
    }
    {
        HeldOutput big(folder.Path(), 8);
        big.Add("abc");
        // 3 and 6 bytes make 9, so the file is made here and gets "abc" first.
        big.Add("defghi");
        // More than WriteTo's buffer of one megabyte, so reading back takes several rounds.
        big.Add(std::string(3 << 20, 'x'));
        EXPECT_FALSE(std::filesystem::is_empty(FilesystemPath(folder.Path())));
        const File out = Output(outputs / "big");
        ASSERT_TRUE(big.WriteTo(out.get()));
        EXPECT_EQ(Content(out.get()), "abcdefghi" + std::string(3 << 20, 'x'));
    }
    EXPECT_TRUE(std::filesystem::is_empty(FilesystemPath(folder.Path())))
        << "the file goes with the object";
}

#ifndef _WIN32
// Linux's full device takes nothing.
TEST(HeldOutput, TellsWhenTheOutputDoesNotTakeIt) {
    TempFolder folder;
    // 100000 bytes stay in memory under the first limit and go to a file under the second, so both
    // branches of WriteTo meet the full device.
    for (const std::size_t inMemory : {std::size_t{1} << 20, std::size_t{8}}) {
        HeldOutput held(folder.Path(), inMemory);
        held.Add(std::string(100000, 'x'));
        const File full(std::fopen("/dev/full", "w"), &std::fclose);
        ASSERT_TRUE(full);
        EXPECT_FALSE(held.WriteTo(full.get())) << inMemory;
    }
}
#endif

}  // namespace
}  // namespace platform
