#include "platform/held_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::testing::TempFolder;

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::string Content(std::FILE* file) {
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
    {
        HeldOutput small(folder.Path(), 8);
        small.Add("abc");
        small.Add("defgh");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
        const File out(std::tmpfile(), &std::fclose);
        ASSERT_TRUE(small.WriteTo(out.get()));
        EXPECT_EQ(Content(out.get()), "abcdefgh");
    }
    {
        HeldOutput big(folder.Path(), 8);
        big.Add("abc");
        big.Add("defghi");
        big.Add(std::string(3 << 20, 'x'));
        EXPECT_FALSE(std::filesystem::is_empty(folder.Path()));
        const File out(std::tmpfile(), &std::fclose);
        ASSERT_TRUE(big.WriteTo(out.get()));
        EXPECT_EQ(Content(out.get()), "abcdefghi" + std::string(3 << 20, 'x'));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "the file goes with the object";
}

TEST(HeldOutput, TellsWhenTheOutputDoesNotTakeIt) {
    TempFolder folder;
    for (const std::size_t inMemory : {std::size_t{1} << 20, std::size_t{8}}) {
        HeldOutput held(folder.Path(), inMemory);
        held.Add(std::string(100000, 'x'));
        const File full(std::fopen("/dev/full", "w"), &std::fclose);
        ASSERT_TRUE(full);
        EXPECT_FALSE(held.WriteTo(full.get())) << inMemory;
    }
}

}  // namespace
}  // namespace platform
