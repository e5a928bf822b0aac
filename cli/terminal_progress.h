#pragma once

#include <chrono>
#include <cstddef>

namespace velkoria {

// A progress bar on standard error for runs long enough to need one: it
// appears only when standard error is a terminal and a second has passed, and
// is redrawn a few times a second at most.
class TerminalProgress {
  public:
    explicit TerminalProgress(bool wanted);

    void Show(int percent, std::size_t position, std::size_t maximum);
    // Clears the bar, if it was drawn.
    void Finish();

  private:
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace velkoria
