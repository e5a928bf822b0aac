#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>

#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine.h"

#ifdef _WIN32
#include "platform/wide_text_win.h"
#endif

namespace platform {
namespace {

using velkoria::test_support::ReadBytes;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

std::vector<std::string> Names(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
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

#ifndef _WIN32
    ::chmod(path.c_str(), 0640);
#endif
    ReplaceFileBytes(path, "second\r\n");
    EXPECT_EQ(ReadBytes(path), "second\r\n");
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
    EXPECT_EQ(Names(folder), std::vector<std::string>{"setting.dat"});
}

// The id of a process that has ended. Windows keeps the id from any other
// process while its object is held; Linux gives ids out in turn, and one
// freed a moment ago is not given again within the test.
class EndedProcess {
  public:
    EndedProcess() {
#ifdef _WIN32
        std::wstring self(MAX_PATH, L'\0');
        self.resize(::GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
        std::wstring command = L"\"" + self + L"\" --gtest_filter=NoTestHasThisName";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &started)) {
            ::CloseHandle(started.hThread);
            ::WaitForSingleObject(started.hProcess, INFINITE);
            process_ = started.hProcess;
            id_ = std::to_string(started.dwProcessId);
        }
#else
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        // Reaped: until then it would still count as a process.
        if (child > 0 && ::waitpid(child, nullptr, 0) == child) {
            id_ = std::to_string(child);
        }
#endif
    }
#ifdef _WIN32
    ~EndedProcess() { ::CloseHandle(process_); }
#endif
    EndedProcess(const EndedProcess&) = delete;
    EndedProcess& operator=(const EndedProcess&) = delete;

    const std::string& Id() const { return id_; }

  private:
#ifdef _WIN32
    HANDLE process_ = nullptr;
#endif
    std::string id_;
};

std::string ThisProcessId() {
#ifdef _WIN32
    return std::to_string(::GetCurrentProcessId());
#else
    return std::to_string(::getpid());
#endif
}

// A replacement killed outright (kill -9, the task manager, a power cut)
// leaves its new file beside the old one; the next replacement removes it,
// and leaves alone the new file of one that still runs, and whatever else is
// there.
TEST(ReplaceFile, RemovesWhatAReplacementKilledOutrightLeft) {
    TempFolder folder;
    const std::string path = folder / "setup.dat";
    WriteBytes(path, "old\r\n");
    const EndedProcess ended;
    ASSERT_FALSE(ended.Id().empty());
    const std::string& dead = ended.Id();
    const std::string alive = ThisProcessId();
    for (const std::string& name :
         std::vector<std::string>{"setup.dat." + dead + ".0.tmp", "setup.dat." + dead + ".3.tmp",
                                  "setup.dat." + alive + ".0.tmp", "setup.dat.backup.tmp",
                                  "setup.dat.0.0.tmp", "other.dat." + dead + ".0.tmp"}) {
        WriteBytes(folder / name, "x");
    }
    ReplaceFileBytes(path, "new\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    std::vector<std::string> left = {"other.dat." + dead + ".0.tmp", "setup.dat",
                                     "setup.dat." + alive + ".0.tmp", "setup.dat.0.0.tmp",
                                     "setup.dat.backup.tmp"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Names(folder), left);
}

// A reader that has the old file open reads it whole: the new file takes
// the name, the old one is never cut short.
TEST(ReplaceFile, AReaderSeesTheOldFileOrTheNewOneNeverAPart) {
    if (velkoria::test_support::UnderWine()) {
        GTEST_SKIP() << "Wine, as Windows before 10, replaces no file that is held open";
    }
    TempFolder folder;
    const std::string path = folder / "setup.dat";
    WriteBytes(path, "the old content\r\n");
    const std::unique_ptr<FileReader> reader = FileReader::OpenExisting(path);
    ReplaceFileBytes(path, "new\r\n");
    char buffer[64] = {};
    EXPECT_EQ(reader->Read(buffer, sizeof buffer), 17u);
    EXPECT_EQ(std::string(buffer), "the old content\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(ReplaceFile, ReplacesALinkAndNeverWritesItsTarget) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: Windows makes links for administrators or in developer mode";
#endif
    TempFolder folder;
    const std::string target = folder / "elsewhere.txt";
    WriteBytes(target, "theirs");
    const std::string link = folder / "setting.dat";
    std::filesystem::create_symlink(target, link);
    ReplaceFileBytes(link, "mine");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(link), "mine");
    EXPECT_EQ(ReadBytes(target), "theirs");
}

TEST(ReplaceFile, RefusesWhatIsNoFileAndLeavesTheFolderAsItWas) {
    TempFolder folder;
    CreateFolder(folder / "folder.dat");
    try {
        ReplaceFileBytes(folder / "folder.dat", "mine");
        FAIL() << "a folder was replaced";
    } catch (const EFCreateError& failure) {
        EXPECT_NE(failure.Message().find(u"folder.dat"), std::u16string::npos);
    }
    EXPECT_THROW(ReplaceFileBytes(folder / "missing/setting.dat", "mine"), EFCreateError);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"folder.dat"});
    EXPECT_TRUE(IsFolder(folder / "folder.dat"));
}

#ifdef _WIN32
// A file that another program holds open without sharing cannot be replaced:
// the replacement fails, and leaves the old file and nothing beside it.
TEST(ReplaceFile, AFailedReplacementLeavesNoNewFileBehind) {
    TempFolder folder;
    const std::string path = folder / "setup.dat";
    WriteBytes(path, "old\r\n");
    const HANDLE held = ::CreateFileW(WideText(path).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW(ReplaceFileBytes(path, "new\r\n"), EFCreateError);
    ::CloseHandle(held);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"setup.dat"});
}
#endif

}  // namespace
}  // namespace platform
