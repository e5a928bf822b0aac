#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/document_open.h"
#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "platform/program_start.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

#ifndef _WIN32
#include "platform/detached_process.h"
#include "platform/program_output.h"
#endif

namespace platform {
namespace {

using velkoria::test_support::ScopedEnvironment;
using velkoria::test_support::TempFolder;
using velkoria::test_support::WriteBytes;

#ifndef _WIN32
// A script that appends "$PWD|$1" and what it stands for to `record`.
std::string WriteRecorder(const std::string& path, const std::string& record,
                          const std::string& name) {
    WriteBytes(path, "#!/bin/sh\necho \"" + name + "|$PWD|$1\" >> '" + record + "'\n");
    ::chmod(path.c_str(), 0755);
    return path;
}
#else
// A batch file that appends what it stands for, "%CD%|%1", to `record`.
std::string WriteRecorder(const std::string& path, const std::string& record,
                          const std::string& name) {
    WriteBytes(path, "@echo " + name + "^|%CD%^|%~1>> \"" + record + "\"\r\n");
    return path;
}
#endif

// The record's text once it has `lines` lines; a started program runs on
// its own, so the test waits for it, for at most 30 seconds.
std::string AwaitRecord(const std::string& record, int lines) {
    for (int i = 0; i < 300; ++i) {
        std::error_code missing;
        if (std::filesystem::exists(FilesystemPath(record), missing)) {
            const std::string text = velkoria::test_support::ReadBytes(record);
            if (std::count(text.begin(), text.end(), '\n') >= lines) {
                return text;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "(nothing recorded)";
}

class CurrentFolder {
  public:
    explicit CurrentFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(FilesystemPath(folder));
    }
    ~CurrentFolder() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

#ifndef _WIN32
// A stand-in for xdg-mime that takes every file for a PDF document and
// names `viewer` as the program for that type (an empty name: none).
void WriteXdgMime(const std::string& path, const std::string& viewer) {
    WriteBytes(path,
               "#!/bin/sh\n"
               "case \"$2\" in\n"
               "filetype) echo 'application/pdf; charset=binary' ;;\n"
               "default) [ \"$3\" = application/pdf ] && echo '" +
                   viewer +
                   "' ;;\n"
                   "esac\n");
    ::chmod(path.c_str(), 0755);
}

TEST(StartDetachedProcess, RunsTheProgramInTheFolderGivenAndOnItsOwn) {
    TempFolder folder;
    const std::string record = folder / "record.txt";
    const std::string program = WriteRecorder(folder / "program.sh", record, "program");
    std::filesystem::create_directory(folder / "work");
    ASSERT_TRUE(StartDetachedProcess({program, "argument"}, folder / "work"));
    EXPECT_EQ(AwaitRecord(record, 1), "program|" + (folder / "work") + "|argument\n");
    // Nobody's child here: nothing is left for this process to wait for.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(StartDetachedProcess, TellsWhenTheProgramCannotRun) {
    TempFolder folder;
    const std::string record = folder / "record.txt";
    const std::string program = WriteRecorder(folder / "program.sh", record, "program");
    WriteBytes(folder / "plain.txt", "not a program");
    EXPECT_FALSE(StartDetachedProcess({folder / "missing"}, {}));
    EXPECT_FALSE(StartDetachedProcess({"velkoria-no-such-program"}, {}));
    EXPECT_FALSE(StartDetachedProcess({folder / "plain.txt"}, {}));
    EXPECT_FALSE(StartDetachedProcess({program}, folder / "no-such-folder"));
    EXPECT_FALSE(StartDetachedProcess({}, {}));
}

TEST(StartProgram, FindsABareNameInTheCurrentFolderNeverInPath) {
    TempFolder folder;
    const std::string record = folder / "record.txt";
    std::filesystem::create_directories(folder / "bin");
    WriteRecorder(folder / "bin/tool", record, "from PATH");
    WriteRecorder(folder / "tool", record, "current folder");
    ScopedEnvironment path("PATH", folder / "bin");
    CurrentFolder here(folder.Path());
    ASSERT_TRUE(StartProgram("tool"));
    EXPECT_EQ(AwaitRecord(record, 1), "current folder|" + folder.Path() + "|\n");
    EXPECT_FALSE(StartProgram(""));
}

// Whether a started program still runs is known, though it is nobody's child.
TEST(StartProgram, TellsOnceTheProgramHasEnded) {
    TempFolder folder;
    const std::string go = folder / "go";
    ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
    // It ends once the test writes to the pipe.
    WriteBytes(folder / "waits.sh", "#!/bin/sh\nread line < '" + go + "'\n");
    ::chmod((folder / "waits.sh").c_str(), 0755);
    const std::optional<StartedProgram> started = StartProgram(folder / "waits.sh");
    ASSERT_TRUE(started);
    EXPECT_FALSE(started->HasEnded());
    {
        std::ofstream release(go);
        release << "go\n";
    }
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        ended = started->HasEnded();
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "nobody's child";
}

TEST(OpenDocument, HandsADocumentOrAnAddressToTheDesktopsOpener) {
    TempFolder folder;
    const std::string record = folder / "record.txt";
    std::filesystem::create_directories(folder / "bin");
    WriteRecorder(folder / "bin/xdg-open", record, "xdg-open");
    WriteXdgMime(folder / "bin/xdg-mime", "viewer.desktop");
    ScopedEnvironment path("PATH", folder / "bin");
    // A folder whose name is no UTF-8 (Latin-1 "é") still names the file.
    const std::string help = folder / "help\xE9";
    const std::string manual = help + "/manual.pdf";
    WriteBytes(manual, "%PDF-1.4\n");

    EXPECT_FALSE(OpenDocument(help + "/missing.pdf", ""))
        << "a document that is not there is refused";
    ASSERT_TRUE(OpenDocument(manual, help));
    EXPECT_EQ(AwaitRecord(record, 1), "xdg-open|" + help + "|" + manual + "\n");
    ASSERT_TRUE(OpenDocument("http://example.com/manual.pdf", folder.Path()));
    EXPECT_EQ(AwaitRecord(record, 2), "xdg-open|" + help + "|" + manual + "\n" + "xdg-open|" +
                                          folder.Path() + "|http://example.com/manual.pdf\n");
}

// xdg-open would be started and fail by itself, unseen.
TEST(OpenDocument, IsRefusedWhenNoProgramOpensItsType) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "bin");
    WriteRecorder(folder / "bin/xdg-open", folder / "record.txt", "xdg-open");
    WriteXdgMime(folder / "bin/xdg-mime", "");
    ScopedEnvironment path("PATH", folder / "bin");
    const std::string manual = folder / "manual.pdf";
    WriteBytes(manual, "%PDF-1.4\n");
    EXPECT_FALSE(OpenDocument(manual, ""));
}

TEST(OpenDocument, IsRefusedWithoutTheDesktopsOpener) {
    TempFolder folder;
    const std::string manual = folder / "manual.pdf";
    WriteBytes(manual, "%PDF-1.4\n");
    ScopedEnvironment path("PATH", folder / "no-such-folder");
    EXPECT_FALSE(OpenDocument(manual, ""));
}

TEST(ProgramOutput, GivesWhatAProgramThatSucceededWrote) {
    EXPECT_EQ(ProgramOutput({"sh", "-c", "printf 'a\\nb'; echo err >&2"}), "a\nb");
    EXPECT_EQ(ProgramOutput({"sh", "-c", "echo partial; exit 3"}), std::nullopt);
    EXPECT_EQ(ProgramOutput({"velkoria-no-such-program"}), std::nullopt);
    EXPECT_EQ(ProgramOutput({}), std::nullopt);
}
#else
// The shell's "open": a program of the current folder, and a document in the
// folder given (a batch file's "open" runs it).
TEST(StartProgram, StartsAProgramOfTheCurrentFolderAsTheShellOpensIt) {
    TempFolder folder;
    const std::string record = folder / "record.txt";
    WriteRecorder(folder / "tool.bat", record, "current folder");
    CurrentFolder here(folder.Path());
    ASSERT_TRUE(StartProgram("tool.bat"));
    EXPECT_EQ(AwaitRecord(record, 1), "current folder|" + folder.Path() + "|\r\n");
    EXPECT_FALSE(StartProgram(""));
    EXPECT_FALSE(StartProgram("missing.exe"));
}

// Whether a started program still runs is known through its process.
TEST(StartProgram, TellsOnceTheProgramHasEnded) {
    TempFolder folder;
    const std::string go = folder / "go";
    // It ends once the test makes the file "go".
    WriteBytes(folder / "waits.bat",
               "@echo off\r\n:wait\r\nif not exist \"" + go + "\" goto wait\r\n");
    const std::optional<StartedProgram> started = StartProgram(folder / "waits.bat");
    ASSERT_TRUE(started);
    EXPECT_FALSE(started->HasEnded());
    WriteBytes(go, "go");
    EXPECT_TRUE(velkoria::test_support::WaitUntil([&] { return started->HasEnded(); }));
}

TEST(OpenDocument, HandsADocumentToTheShellInTheFolderGiven) {
    TempFolder folder;
    const std::string record = folder / "record.txt";
    const std::string help = folder / "help";
    CreateFolder(help);
    const std::string document = WriteRecorder(folder / "document.bat", record, "opened");
    EXPECT_FALSE(OpenDocument(folder / "missing.pdf", ""))
        << "a document that is not there is refused";
    ASSERT_TRUE(OpenDocument(document, help));
    EXPECT_EQ(AwaitRecord(record, 1), "opened|" + help + "|\r\n");
}
#endif

}  // namespace
}  // namespace platform
