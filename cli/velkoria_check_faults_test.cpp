// velkoria-check at the edges: limits, interrupts, odd files and odd paths,
// as a shell, a script or another user leaves them.
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "tests/support/export_captions.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/velkoria_check_fixture.h"
#include "tests/support/wine.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

using test_support::ChildProcess;
using test_support::ChildSetup;
using test_support::VelkoriaCheck;

// Whether the command runs under the sanitizers, whose runtime keeps its own
// allocator, which never lets a failed allocation throw, and needs
// descriptors of its own for its checks.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string Utf8(std::u16string_view text) { return text::Utf16ToUtf8(text); }

bool Holds(const std::string& text, std::u16string_view part) {
    return text.find(Utf8(part)) != std::string::npos;
}

// A book of `records` records of one verdict, long enough that the command
// is caught at work.
std::u16string ManyRecords(int records, std::u16string_view code = u"1000001") {
    std::u16string book;
    for (int i = 0; i < records; ++i) {
        book += u"a," + std::u16string(code) + u",東京都千代田区千代田\r\n";
    }
    return book;
}

const std::u16string kCaptionLine = std::u16string(test_support::kExportCaptions) + u"\r\n";
constexpr char16_t kOkRow[] = u",,1000001,東京都千代田区千代田,,,,東京都千代田区千代田,ＯＫ！\r\n";

// The export of `records` records of ManyRecords, as --address 3 writes it.
std::string ExportOf(int records) {
    std::u16string text = kCaptionLine;
    for (int i = 0; i < records; ++i) {
        text += kOkRow;
    }
    return text::ToAnsi(text);
}

class VelkoriaCheckFaults : public VelkoriaCheck {
  protected:
    std::vector<std::string> Args(const std::string& book, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--postal",         "2",      "--address", "3",
                                         "--program-folder", Program()};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(book);
        return args;
    }
};

#ifndef _WIN32
// Linux only: Windows has no limit on the size of a file a process writes.
// With candidates the export runs on a thread of its own, and the corrected
// copy is written on another; the failure of either ends the run all the
// same.
TEST_F(VelkoriaCheckFaults, AFileSizeLimitFailsTheExportAndLeavesNoPartOfIt) {
    const std::string output = work / "out.csv";
    const std::string copy = work / "fixed.csv";
    // Every record of the last book gets its code corrected, and the copy
    // reaches the limit before its last record.
    for (const auto& [options, code] :
         std::vector<std::pair<std::vector<std::string>, std::u16string>>{
             {{"--output", output}, u"1000001"},
             {{"--output", output, "--suggest"}, u"1000001"},
             {{"--fix-output", copy}, u"1000009"}}) {
        ChildSetup limited;
        limited.fileSizeLimit = 64 * 1024;
        std::vector<std::string> all = {"--level", "all"};
        all.insert(all.end(), options.begin(), options.end());
        const Result result = Run(Args(Book(ManyRecords(10000, code)), all), limited);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
        EXPECT_FALSE(platform::PathExists(output));
        EXPECT_FALSE(platform::PathExists(copy));
    }
}

// Memory that runs out is told as such, never as a fault of the book, and
// the run writes nothing. Allocations beyond a few megabytes fail here, by
// a library preloaded into the command on Linux.
TEST_F(VelkoriaCheckFaults, MemoryThatRunsOutIsToldAsSuch) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizer's allocator ends the process instead of throwing";
    }
    test_support::WriteBytes(work / "big.csv",
                             "a,1000001,\"" + std::string(std::size_t{6} << 20, 'x') + "\"\r\n");
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--suggest"}}) {
        ChildSetup limited;
        limited.environment = {"LD_PRELOAD=" VELKORIA_LIMITED_ALLOCATIONS,
                               "VELKORIA_LARGEST_ALLOCATION=" + std::to_string(4 << 20),
                               "ASAN_OPTIONS=verify_asan_link_order=0:allocator_may_return_null=1:"
                               "max_allocation_size_mb=4"};
        std::vector<std::string> options = {"--level", "all"};
        options.insert(options.end(), more.begin(), more.end());
        const Result result = Run(Args(work / "big.csv", options), limited);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.err, Utf8(u"メモリが不足したため、処理を中止しました。\n"));
        EXPECT_EQ(result.out, "");
    }
}

// However few descriptors the command may open (ulimit -n, on Linux), it
// leaves no work folder.
TEST_F(VelkoriaCheckFaults, FewDescriptorsLeaveNoWorkFolder) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' checks need descriptors of their own";
    }
    const std::string book = Book(ManyRecords(10));
    int completed = 0;
    for (std::uint64_t limit = 4; limit <= 16; ++limit) {
        ChildSetup setup;
        setup.openFileLimit = limit;
        const Result result = Run(Args(book, {"--level", "all"}), setup);
        // Below some limit the program cannot even be loaded.
        if (result.err.find("error while loading shared libraries") != std::string::npos) {
            continue;
        }
        EXPECT_TRUE(result.status == 0 || result.status == 1) << limit << ": " << result.err;
        EXPECT_TRUE(WorkFolders().empty()) << limit << ": " << result.err;
        completed += result.status == 0 ? 1 : 0;
    }
    EXPECT_GT(completed, 0) << "the highest limit lets the command run";
}

// Linux's signals: nohup and a script's background job leave them ignored;
// the command keeps them so, and goes on to a whole export.
TEST_F(VelkoriaCheckFaults, ASignalIgnoredAtStartStaysIgnored) {
    const int records = 100000;
    const std::string book = Book(ManyRecords(records));
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        ChildSetup setup;
        setup.ignoredSignals = {signal};
        const pid_t pid = Launch(Args(book, {"--level", "all", "--quiet"}), setup);
        ASSERT_TRUE(StopOnceIndexing(pid)) << signal;
        kill(pid, signal);
        kill(pid, SIGCONT);
        const Result result = Wait(pid);
        EXPECT_EQ(result.status, 0) << signal << " " << result.err;
        EXPECT_EQ(result.out, ExportOf(records)) << signal;
        EXPECT_TRUE(WorkFolders().empty());
    }
}
#else
// Windows only: a program started in a process group of its own (as
// `start /b` starts one) begins with Ctrl+C ignored; the command keeps it
// so, and goes on to a whole export.
TEST_F(VelkoriaCheckFaults, CtrlCIgnoredAtStartStaysIgnored) {
    const int records = 100000;
    ChildSetup setup;
    setup.groupOfItsOwn = true;
    const ChildProcess child = Launch(Args(Book(ManyRecords(records)), {"--level", "all"}), setup);
    ASSERT_TRUE(StopOnceIndexing(child));
    Interrupt(child);
    Continue(child);
    const Result result = Wait(child);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ExportOf(records));
    EXPECT_TRUE(WorkFolders().empty());
}
#endif

// Standard output gets nothing until the run completes, yet holding the rows
// back costs no more memory than writing them to a file.
TEST_F(VelkoriaCheckFaults, StandardOutputCostsNoMoreMemoryThanAFile) {
    if (test_support::UnderWine()) {
        GTEST_SKIP() << "Wine may give an ended process's peak memory as nothing";
    }
    const int records = 600000;
    const std::string book = Book(ManyRecords(records));
    const Result toStandardOutput = Run(Args(book, {"--level", "all", "--quiet"}));
    EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    EXPECT_EQ(toStandardOutput.out.size(), ExportOf(records).size());
    const Result toFile =
        Run(Args(book, {"--level", "all", "--quiet", "--output", work / "out.csv"}));
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_LT(toStandardOutput.peakKilobytes, toFile.peakKilobytes + 12 * 1024)
        << "an export of " << toStandardOutput.out.size() / 1024 << " KB, to a file "
        << toFile.peakKilobytes << " KB";
}

// An interrupt while the output is written ends the command as interrupted,
// and a status that tells of an interrupt never comes with the file.
TEST_F(VelkoriaCheckFaults, AnInterruptDuringTheWriteLeavesNoOutput) {
    const std::string output = work / "out.csv";
    const std::string book = Book(ManyRecords(200000));
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--suggest"}}) {
        std::vector<std::string> options = {"--output", output, "--level", "all"};
        options.insert(options.end(), more.begin(), more.end());
        const ChildProcess child = Launch(Args(book, options));
        ASSERT_TRUE(StopWhen(child, [&] { return platform::PathExists(output); }));
        Interrupt(child);
        Continue(child);
        const Result result = Wait(child);
        EXPECT_EQ(result.status, kInterrupted) << result.err;
        EXPECT_FALSE(platform::PathExists(output));
        EXPECT_TRUE(WorkFolders().empty());
    }
}

// Four commands at once on a program folder whose options file needs its
// repair: each sees the old file or the new one, never an empty one.
TEST_F(VelkoriaCheckFaults, CommandsRepairingTheOptionsFileTogetherAllSucceed) {
    const std::string book = Book(ManyRecords(50));
    for (int round = 0; round < 10; ++round) {
        test_support::WriteBytes(program / "data/setup.dat", "needs repair\r\n");
        ChildSetup setup;
        setup.standardOutput = test_support::kNowhere;
        std::vector<ChildProcess> children;
        for (int command = 0; command < 4; ++command) {
            children.push_back(Launch(Args(book, {"--quiet"}), setup));
        }
        for (const ChildProcess child : children) {
            const Result result = Wait(child);
            EXPECT_EQ(result.status, 0) << "round " << round << ": " << result.err;
        }
    }
}

TEST_F(VelkoriaCheckFaults, PathsKeepEveryCharacter) {
    // "é" has no code page 932 form; "〜" (U+301C) shares one with "～" (U+FF5E).
    const std::u16string book = u"a,1000001,東京都千代田区千代田\r\n";
    test_support::WriteBytes(work / "café.csv", text::ToAnsi(book));
    test_support::WriteBytes(work / "名簿〜.csv", text::ToAnsi(book));
    test_support::WriteBytes(work / "名簿～.csv", "a,1000001\r\nb\r\n");

    const std::string output = work / "résumé.csv";
    const Result cafe = Run(Args(work / "café.csv", {"--output", output, "--level", "all"}));
    EXPECT_EQ(cafe.status, 0) << cafe.err;
    EXPECT_EQ(test_support::ReadBytes(output), ExportOf(1));
    EXPECT_FALSE(platform::PathExists(work / "r?sum?.csv"));

    const Result wave = Run(Args(work / "名簿〜.csv", {"--level", "all"}));
    EXPECT_EQ(wave.status, 0) << wave.err;
    EXPECT_EQ(wave.out, ExportOf(1));

    // A temporary folder and a program folder whose names code page 932 lacks.
    const std::string tmp = tempParent / "tmp-é";
    platform::CreateFolder(tmp);
    const std::string programFolder = tempParent / "prog-é";
    test_support::WriteReferenceFile(programFolder,
                                     {{u"1000001", u"東京都", u"千代田区", u"千代田"}});
    ChildSetup setup;
    setup.temporaryFolder = tmp;
    const Result moved = Run({"--postal", "2", "--address", "3", "--level", "all",
                              "--program-folder", programFolder, work / "café.csv"},
                             setup);
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(moved.out, ExportOf(1));
    EXPECT_TRUE(std::filesystem::is_empty(platform::FilesystemPath(tmp)));
}

#ifndef _WIN32
// Linux only, as the next one: a named pipe on Windows has no place among
// the files, and folder modes are Linux's. A named pipe in the place of a
// file the command reads is turned down at once, never waited on.
TEST_F(VelkoriaCheckFaults, APipeInPlaceOfAReadFileIsTurnedDown) {
    const std::string book = Book(ManyRecords(1));
    const std::string options = program / "data/setup.dat";
    ASSERT_EQ(mkfifo(options.c_str(), 0644), 0);
    const Result level = Run(Args(book));
    EXPECT_EQ(level.status, 1);
    EXPECT_TRUE(Holds(level.err, u"setup.dat")) << level.err;
    EXPECT_TRUE(Holds(level.err, u"通常のファイルではありません")) << level.err;

    const std::string reference = program / "data/KEN_ALL.CSV";
    std::filesystem::remove(reference);
    ASSERT_EQ(mkfifo(reference.c_str(), 0644), 0);
    const Result index = Run(Args(book, {"--level", "all"}));
    EXPECT_EQ(index.status, 1);
    EXPECT_TRUE(Holds(index.err, u"KEN_ALL.CSV")) << index.err;
    EXPECT_TRUE(Holds(index.err, u"通常のファイルではありません")) << index.err;
}

TEST_F(VelkoriaCheckFaults, AnUnwritableOutputFolderIsToldBeforeTheRun) {
    const std::string folder = work / "locked";
    std::filesystem::create_directory(folder);
    ChildSetup setup;
    MakeReadOnly(folder, setup);
    const Result result = Run(Args(Book(ManyRecords(1)), {"--output", folder + "/out.csv"}), setup);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              Utf8(u"出力ファイルのフォルダに書き込めません: ") + folder + "/out.csv\n");
    // The run never started: it would have made the options file.
    EXPECT_FALSE(platform::PathExists(program / "data/setup.dat"));
}
#endif

// A command killed outright leaves its work folder; the next command of the
// same user removes it, and leaves alone the folder of one that still runs.
TEST_F(VelkoriaCheckFaults, AWorkFolderWhoseOwnerWasKilledIsRemovedByTheNextCommand) {
    if (test_support::UnderWine()) {
        GTEST_SKIP() << "under Wine the second command once ended or refused to stop before "
                        "the test saw the folder removed; until that is understood it runs on "
                        "Linux only";
    }
    const std::string book = Book(ManyRecords(100000));
    const ChildProcess killed = Launch(Args(book, {"--level", "all"}));
    ASSERT_TRUE(StopOnceIndexing(killed));
    Kill(killed);
    EXPECT_EQ(Wait(killed).status, kKilled);
    const std::vector<std::string> left = WorkFolders();
    ASSERT_EQ(left.size(), 1u);

    const ChildProcess stopped = Launch(Args(book, {"--level", "all", "--quiet"}));
    ASSERT_TRUE(StopWhen(
        stopped, [&] { return WorkFolders().size() == 1 && !platform::PathExists(left[0]); }));
    const std::vector<std::string> live = WorkFolders();

    const Result next = Wait(Launch(Args(Book(ManyRecords(1)), {"--level", "all"})));
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(WorkFolders(), live);

    Continue(stopped);
    const Result finished = Wait(stopped);
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_TRUE(WorkFolders().empty());
}

TEST_F(VelkoriaCheckFaults, AReferenceFileWithoutRowsIsRefused) {
    for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF")}) {
        test_support::WriteBytes(program / "data/KEN_ALL.CSV", bytes);
        const Result result = Run(Args(Book(ManyRecords(1)), {"--level", "all"}));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(Holds(result.err, u"郵便番号データに行が一つもありません: ")) << result.err;
    }
}

TEST_F(VelkoriaCheckFaults, ACorruptReferenceFileIsReportedWithItsLine) {
    std::string reference =
        test_support::ReferenceFileBytes({{u"1000001", u"東京都", u"千代田区", u"千代田"},
                                          {u"1000005", u"東京都", u"千代田区", u"丸の内"}});
    reference += "01101,\"100  \",\"1000009\",\"ｶﾅ\"\r\n";
    test_support::WriteBytes(program / "data/KEN_ALL.CSV", reference);
    const Result result = Run(Args(Book(ManyRecords(1)), {"--level", "all"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Holds(result.err, u"郵便番号データの 3 行目を読み込めませんでした")) << result.err;
    EXPECT_TRUE(Holds(result.err, u"EStringListError")) << result.err;
}

// A line of nothing but commas: each empty field costs a few dozen bytes.
TEST_F(VelkoriaCheckFaults, EmptyFieldsCostLittle) {
    const std::size_t fields = 2'000'000;
    test_support::WriteBytes(work / "commas.csv", "a,1000001," + std::string(fields, ',') + "\r\n");
    const Result result = Run(Args(work / "commas.csv", {"--level", "all", "--quiet"}));
    EXPECT_EQ(result.status, 0) << result.err;
    const long allowed = static_cast<long>(fields * 48 / 1024) + 100 * 1024;
    EXPECT_LT(result.peakKilobytes, allowed);
}

#ifndef _WIN32
// Linux only: folder modes and read-only mounts. A read-only program folder: the options file that
// needs creating or repairing is left as it is, and the level is the default, as the command says.
TEST_F(VelkoriaCheckFaults, AReadOnlyProgramFolderNeedsNoLevelOption) {
    const std::u16string kSkip = u"住所照合チェック処理：都道府県名の照合を省略する\r\n";
    const std::string book = Book(u"a,1000001,千代田区千代田\r\n");  // no prefecture
    struct Case {
        std::optional<std::string> stored;
        std::u16string verdict;
        bool told;
    };
    for (const Case& c : {Case{std::nullopt, u"住所アンマッチ！", true},
                          Case{std::string("garbage"), u"住所アンマッチ！", true},
                          Case{text::ToAnsi(kSkip), u"ＯＫ！", false}}) {
        std::filesystem::remove(program / "data/setup.dat");
        if (c.stored) {
            test_support::WriteBytes(program / "data/setup.dat", *c.stored);
        }
        ChildSetup setup;
        MakeReadOnly(program / "data", setup);
        const Result result = Run(Args(book, {"--quiet"}), setup);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(text::ToAnsi(c.verdict)), std::string::npos);
        EXPECT_EQ(Holds(result.err, u"data/setup.dat を作成も修復もできないため"), c.told)
            << result.err;
        EXPECT_EQ(platform::PathExists(program / "data/setup.dat"), c.stored.has_value());
        UndoReadOnly();
    }
}
#endif

// Bytes that Windows reads as characters of their own come out as they went in.
TEST_F(VelkoriaCheckFaults, WindowsOwnSingleBytesComeOutAsTheyWentIn) {
    const std::string name = "\x80\xA0\xFD\xFE\xFF";
    test_support::WriteBytes(work / "book.csv",
                             name + "," + text::ToAnsi(u"1000001,東京都千代田区千代田\r\n"));
    const Result result = Run({"--name", "1", "--postal", "2", "--address", "3", "--level", "all",
                               "--program-folder", Program(), work / "book.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        result.out,
        text::ToAnsi(kCaptionLine) + name +
            text::ToAnsi(u",,1000001,東京都千代田区千代田,,,,東京都千代田区千代田,ＯＫ！\r\n"));
}

TEST_F(VelkoriaCheckFaults, BinaryAndBrokenShiftJisBooks) {
    // A broken character reads as "?", its second byte as itself.
    test_support::WriteBytes(work / "broken.csv",
                             "\x85\x40," + text::ToAnsi(u"1000001,東京都千代田区千代田\r\n"));
    const Result broken = Run({"--name", "1", "--postal", "2", "--address", "3", "--level", "all",
                               "--program-folder", Program(), work / "broken.csv"});
    EXPECT_EQ(broken.status, 0) << broken.err;
    EXPECT_EQ(broken.out, text::ToAnsi(std::u16string(kCaptionLine) + u"?@" + kOkRow));

    // The start of a PNG file: its first line has no second column, and a
    // later line no second field.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\x01", 19);
    test_support::WriteBytes(work / "picture.csv", png);
    const Result binary = Run(Args(work / "picture.csv", {"--level", "all"}));
    EXPECT_EQ(binary.status, 2);
    EXPECT_EQ(binary.out, "");
    EXPECT_EQ(binary.err,
              Utf8(u"--postal の列 2 は住所録の先頭行にありません（先頭行の列数: 1）\n"));
    test_support::WriteBytes(work / "picture.csv", "a,1,x\r\n" + png);
    const Result later = Run(Args(work / "picture.csv", {"--level", "all"}));
    EXPECT_EQ(later.status, 1);
    EXPECT_EQ(later.err, Utf8(u"CSVファイル内の書式に誤りがあるようです！確認してください。 2\n"));
}

TEST_F(VelkoriaCheckFaults, AHundredMegabyteLineIsJudged) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: the line is read and judged by the same code on both systems, "
                    "and under Wine the run alone takes more than a minute of the tests' time";
#endif
    const std::string address(100 << 20, 'x');
    test_support::WriteBytes(work / "long.csv", "a,1000001," + address + "\r\n");
    ChildSetup setup;
    setup.standardOutput = work / "long-out.csv";
    // The bound is for a hang alone: the run takes a minute and a half as
    // built, and more than five under the sanitizers on a busy machine.
    const Result result =
        Wait(Launch(Args(work / "long.csv", {"--level", "all"}), setup), std::chrono::minutes(20));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(WorkFolders().empty());
    EXPECT_TRUE(Holds(result.err, u"住所アンマッチ！ 1件")) << result.err;
    EXPECT_EQ(platform::ReadableFileSize(work / "long-out.csv"),
              text::ToAnsi(kCaptionLine).size() + address.size() +
                  text::ToAnsi(u",,1000001,,,,,東京都千代田区千代田,住所アンマッチ！\r\n").size());
}

#ifndef _WIN32
// Linux only, as the next one: /dev/full, mounts of the test's own, and a
// library preloaded into the command.
TEST_F(VelkoriaCheckFaults, AFullDiskFailsTheExportAndLeavesNoPartOfIt) {
    const std::string book = Book(ManyRecords(3000));
    ChildSetup full;
    full.standardOutput = "/dev/full";
    const Result toStandardOutput = Run(Args(book, {"--level", "all"}), full);
    EXPECT_EQ(toStandardOutput.status, 1);
    EXPECT_TRUE(Holds(toStandardOutput.err, u"標準出力に書き込めませんでした"))
        << toStandardOutput.err;

    if (geteuid() != 0) {
        GTEST_SKIP() << "a small file system for the output needs a mount of its own (root)";
    }
    const std::string disk = work / "disk";
    std::filesystem::create_directory(disk);
    ChildSetup small;
    small.smallDisk = disk;
    const Result toFile = Run(Args(book, {"--level", "all", "--output", disk + "/out.csv"}), small);
    EXPECT_EQ(toFile.status, 1);
    EXPECT_TRUE(Holds(toFile.err, u"No space left on device")) << toFile.err;
    EXPECT_TRUE(std::filesystem::is_empty(disk));
}

// The book is opened once, and that one open is both the first look at it
// and the read: a book removed after it (here, at any later open) is read
// whole, so no look can pass a book that the read then misses.
TEST_F(VelkoriaCheckFaults, ABookIsOpenedOnceSoItCannotVanishBeforeTheRead) {
    const std::string book = Book(ManyRecords(1));
    ChildSetup setup;
    setup.environment = {"LD_PRELOAD=" VELKORIA_VANISHING_FILE,
                         "VELKORIA_VANISH_AT_SECOND_OPEN=" + book,
                         "ASAN_OPTIONS=verify_asan_link_order=0"};
    const Result result = Run(Args(book, {"--level", "all"}), setup);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ExportOf(1));
    EXPECT_TRUE(platform::PathExists(book));
}
#endif

}  // namespace
}  // namespace velkoria
