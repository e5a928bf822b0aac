#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace velkoria::testing {

// How the command's process is set up beyond its arguments, as a shell or a
// script would set it up.
struct ChildSetup {
    std::vector<std::string> environment;        // NAME=value, beyond TMPDIR and LANG
    std::optional<std::string> temporaryFolder;  // TMPDIR instead of the fixture's own
    std::optional<std::string> standardOutput;   // instead of a file the test reads
    std::optional<rlim_t> fileSizeLimit;         // ulimit -f, in bytes
    std::optional<rlim_t> openFileLimit;         // ulimit -n
    std::vector<int> ignoredSignals;             // as nohup or a background job leaves them
    // Seen read-only by the command alone, through a mount namespace of its own.
    std::vector<std::string> readOnlyFolders;
    // A tmpfs of 64 KiB mounted there for the command alone.
    std::optional<std::string> smallDisk;
};

// A program folder with a small reference file, a temporary folder of its
// own for the command, and room for address books and outputs.
class VelkoriaCheck : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    struct Result {
        int status = -1;  // the exit status, or minus the signal that ended it
        std::string out;
        std::string err;
        long peakKilobytes = 0;
    };

    pid_t Launch(std::vector<std::string> args, const ChildSetup& setup = {});
    // Waits at most `patience`, then kills the command and fails the test.
    Result Wait(pid_t pid, std::chrono::seconds patience = std::chrono::minutes(3));
    // Runs the command to its end; whatever happened, it leaves no work
    // folder behind.
    Result Run(std::vector<std::string> args, const ChildSetup& setup = {});

    std::string Book(const std::u16string& text);
    std::string Program() const { return program.Path(); }
    // The command's work folders in the fixture's temporary folder.
    std::vector<std::string> WorkFolders() const;
    // Stops the command (SIGSTOP) once `reached` holds; false when the
    // command ended first, or after two minutes.
    bool StopWhen(pid_t pid, const std::function<bool()>& reached);
    // Stops it once its first work files exist, a point that every run that
    // gets that far passes before it judges a record.
    bool StopOnceIndexing(pid_t pid);
    // Makes the folder read-only for the command: through `setup` when the
    // test runs as root, whom file modes do not stop, else by its mode until
    // UndoReadOnly or the end of the test.
    void MakeReadOnly(const std::string& folder, ChildSetup& setup);
    void UndoReadOnly();

    TempFolder program;
    TempFolder work;
    TempFolder tempParent;
    const std::string temp = tempParent / "tmp";

  private:
    std::vector<std::string> modesToRestore_;
};

// Polls `done` every millisecond for at most `patience`; true once it holds.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::seconds patience = std::chrono::seconds(20));

}  // namespace velkoria::testing
