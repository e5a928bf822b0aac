#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace velkoria {

// A progress bar on standard error for runs long enough to need one: it
// appears only when standard error is a terminal and a second has passed, and
// is redrawn a few times a second at most.
class TerminalProgress {
  public:
    explicit TerminalProgress(bool wanted);
    ~TerminalProgress() { Finish(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // How far the work has got: `done` of `total` bytes.
    void Show(std::uint64_t done, std::uint64_t total);
    // Clears the bar, if it was drawn.
    void Finish();

  private:
    bool enabled_;
    bool drawn_ = false;
    std::size_t drawnWidth_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace velkoria
