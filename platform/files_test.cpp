#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>

#include "platform/exceptions.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::testing::ReadBytes;
using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A reader that has the old file open reads it whole: the new file takes
// the name, the old one is never cut short.
TEST(ReplaceFileBytes, AReaderSeesTheOldFileOrTheNewOneNeverAPart) {
    TempFolder folder;
    const std::string path = folder / "setup.dat";
    WriteBytes(path, "the old content\r\n");
    const int reader = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ReplaceFileBytes(path, "new\r\n");
    char buffer[64] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 17);
    EXPECT_EQ(std::string(buffer), "the old content\r\n");
    ::close(reader);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"setup.dat"});

    ReplaceFileBytes(folder / "made.dat", "made");
    EXPECT_EQ(ReadBytes(folder / "made.dat"), "made");
}

TEST(ReplaceFileBytes, ReplacesALinkAndNeverWritesItsTarget) {
    TempFolder folder;
    WriteBytes(folder / "target.dat", "theirs");
    std::filesystem::create_symlink(folder / "target.dat", folder / "setup.dat");
    ReplaceFileBytes(folder / "setup.dat", "ours");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "setup.dat"));
    EXPECT_EQ(ReadBytes(folder / "setup.dat"), "ours");
    EXPECT_EQ(ReadBytes(folder / "target.dat"), "theirs");
}

TEST(ReplaceFileBytes, AFailureLeavesTheFolderAsItWas) {
    TempFolder folder;
    EXPECT_THROW(ReplaceFileBytes(folder / "missing/setup.dat", "x"), EFCreateError);
    std::filesystem::create_directory(folder / "setup.dat");
    try {
        ReplaceFileBytes(folder / "setup.dat", "x");
        FAIL() << "a folder was replaced";
    } catch (const EFCreateError& failure) {
        EXPECT_NE(failure.Message().find(u"setup.dat"), std::u16string::npos);
    }
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"setup.dat"});
    EXPECT_TRUE(IsFolder(folder / "setup.dat"));
}

// A named pipe in a file's place is turned down at once; were it waited on,
// the writer opened after a while would let the read end without a failure.
TEST(ReadFileBytes, TurnsDownAnythingButARegularFile) {
    TempFolder folder;
    const std::string pipe = folder / "KEN_ALL.CSV";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    auto read = std::async(std::launch::async, [&] { return ReadFileBytes(pipe); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    }
    try {
        read.get();
        FAIL() << "a pipe was read";
    } catch (const EFOpenError& failure) {
        EXPECT_EQ(failure.Message(),
                  u"Cannot open file \"" + PathText(pipe) + u"\". It is not a regular file.");
    }
    EXPECT_THROW(ReadFileBytes(folder.Path()), EFOpenError);
}

// Paths reach the system byte for byte; only what is shown or compared is
// converted.
TEST(PathText, ShowsAndComparesWhatTheBytesName) {
    TempFolder folder;
    const std::string wave = folder / "名簿〜.csv";      // U+301C
    const std::string fullWave = folder / "名簿～.csv";  // U+FF5E, the same in code page 932
    WriteBytes(wave, "301C");
    WriteBytes(fullWave, "FF5E");
    EXPECT_EQ(ReadBytes(PathFromText(PathText(wave))), "301C");
    EXPECT_EQ(AnsiFormOfPath(wave), AnsiFormOfPath(fullWave));
    EXPECT_EQ(AnsiFormOfPath("/tmp/résumé.csv"), "/tmp/r?sum?.csv");
    EXPECT_EQ(PathText("caf\xE9.csv"), u"caf\uFFFD.csv");
    EXPECT_EQ(PathFromAnsi("\x8C\xA7.dat"), "県.dat");
}

}  // namespace
}  // namespace platform
