#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// A program that StartProgram started, which lives on by itself.
class StartedProgram {
  public:
    explicit StartedProgram(std::function<bool()> hasEnded) : hasEnded_(std::move(hasEnded)) {}

    // True once the program has ended, however it ended; never waits.
    bool HasEnded() const { return hasEnded_(); }

  private:
    std::function<bool()> hasEnded_;
};

// Starts the program at the path, as the shell's "open" of a program does: a
// relative path counts from the current folder. Nothing when it could not be
// started. The installed hook answers in its place when there is one.
std::optional<StartedProgram> StartProgram(const std::string& path);

// The system's start, without the hook: on Linux a program of its own,
// detached from this one; on Windows the shell's "open" (ShellExecuteExW),
// watched through the process's handle.
std::optional<StartedProgram> SystemStartProgram(const std::string& path);

}  // namespace platform
