#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>
#endif

#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

namespace velkoria::test_support {

// A running command: its process id on Linux, its process handle on Windows.
#ifdef _WIN32
using ChildProcess = void*;
#else
using ChildProcess = pid_t;
#endif

// Where output that no one reads goes.
#ifdef _WIN32
inline const std::string kNowhere = "NUL";
#else
inline const std::string kNowhere = "/dev/null";
#endif

// How the command's process is set up beyond its arguments, as a shell or a
// script would set it up.
struct ChildSetup {
    std::vector<std::string> environment;        // NAME=value, beyond the temporary folder
    std::optional<std::string> temporaryFolder;  // instead of the fixture's own
    std::optional<std::string> standardOutput;   // instead of a file the test reads
    // Linux only.
    std::optional<std::uint64_t> fileSizeLimit;  // ulimit -f, in bytes
    std::optional<std::uint64_t> openFileLimit;  // ulimit -n
    std::vector<int> ignoredSignals;             // as nohup or a background job leaves them
    // Seen read-only by the command alone, through a mount namespace of its own.
    std::vector<std::string> readOnlyFolders;
    // A tmpfs of 64 KiB mounted there for the command alone.
    std::optional<std::string> smallDisk;
    // Windows only: a process group of its own, which the system starts with
    // Ctrl+C ignored, as `start /b` does.
    bool groupOfItsOwn = false;
};

// A program folder with a small reference file, a temporary folder of its
// own for the command, and room for address books and outputs.
class VelkoriaCheck : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    struct Result {
        // The exit status; on Linux minus the signal that ended it, on
        // Windows the status as the system gives it (STATUS_CONTROL_C_EXIT
        // for an interrupt).
        int status = -1;
        std::string out;
        std::string err;
        long peakKilobytes = 0;
    };

    // The status of a command ended by an interrupt (Interrupt) and by a
    // kill (Kill).
    static const int kInterrupted;
    static const int kKilled;

    ChildProcess Launch(std::vector<std::string> args, const ChildSetup& setup = {});
    // Waits at most `patience`, then kills the command and fails the test.
    Result Wait(ChildProcess child, std::chrono::seconds patience = std::chrono::minutes(3));
    // Runs the command to its end; whatever happened, it leaves no work
    // folder behind.
    Result Run(std::vector<std::string> args, const ChildSetup& setup = {});

    // Interrupts the command: SIGINT on Linux, Ctrl+C on Windows.
    void Interrupt(ChildProcess child);
    // Ends it outright: SIGKILL, or the task manager's end.
    void Kill(ChildProcess child);

    std::string Book(const std::u16string& text);
    std::string Program() const { return program.Path(); }
    // The command's work folders in the fixture's temporary folder.
    std::vector<std::string> WorkFolders() const;
    // Stops the command once `reached` holds; false when the command ended
    // first, or after two minutes. Continue lets it go on; an interrupt
    // reaches a stopped command as soon as it goes on.
    bool StopWhen(ChildProcess child, const std::function<bool()>& reached);
    void Continue(ChildProcess child);
    // Stops it once its first work files exist, a point that every run that
    // gets that far passes before it judges a record.
    bool StopOnceIndexing(ChildProcess child);
#ifndef _WIN32
    // Makes the folder read-only for the command: through `setup` when the
    // test runs as root, whom file modes do not stop, else by its mode until
    // UndoReadOnly or the end of the test.
    void MakeReadOnly(const std::string& folder, ChildSetup& setup);
    void UndoReadOnly();
#endif

    TempFolder program;
    TempFolder work;
    TempFolder tempParent;
    const std::string temp = tempParent / "tmp";

  private:
    // Whether the command has ended, without collecting it.
    bool Ended(ChildProcess child);
    // Stops it where it is.
    bool Stop(ChildProcess child);

    std::vector<std::string> modesToRestore_;
};

}  // namespace velkoria::test_support
