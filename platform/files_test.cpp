#include "platform/files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <future>

#include "platform/exceptions.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using velkoria::test_support::ReadBytes;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

#ifndef _WIN32
// Linux only: a named pipe on Windows has no place among the files.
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
                  u"Cannot open file \"" + PathText(pipe) + u"\". 通常のファイルではありません");
    }
}
#endif

TEST(ReadFileBytes, TurnsDownAFolder) {
    TempFolder folder;
    EXPECT_THROW(ReadFileBytes(folder.Path()), EFOpenError);
    EXPECT_FALSE(ReadableFileSize(folder.Path()));
}

// Paths reach the system byte for byte; only what is shown or compared is
// converted.
TEST(PathText, ShowsAndComparesWhatTheBytesName) {
    TempFolder folder;
    const std::string wave = folder / "名簿〜.csv";      // U+301C
    const std::string fullWave = folder / "名簿～.csv";  // U+FF5E
    WriteBytes(wave, "301C");
    WriteBytes(fullWave, "FF5E");
    EXPECT_EQ(ReadBytes(PathFromText(PathText(wave))), "301C");
    EXPECT_EQ(ReadBytes(fullWave), "FF5E");
    // It has the form of U+FF5E: glibc's table gives it, and the Windows
    // build adds it to Windows' own, which has none.
    EXPECT_EQ(AnsiFormOfPath(wave), AnsiFormOfPath(fullWave));
    EXPECT_EQ(AnsiFormOfPath("/tmp/résumé.csv"), "/tmp/r?sum?.csv");
    EXPECT_EQ(PathText("caf\xE9.csv"), u"caf\uFFFD.csv");
    EXPECT_EQ(PathFromAnsi("\x8C\xA7.dat"), "県.dat");
}

}  // namespace
}  // namespace platform
