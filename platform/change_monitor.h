#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Tells whether files may have changed without asking the file system about
// each of them: the system reports changes to the files it follows and to
// every folder on their paths, and Poll collects those reports with one call.
class ChangeMonitor {
  public:
    ChangeMonitor();
    ~ChangeMonitor();
    ChangeMonitor(const ChangeMonitor&) = delete;
    ChangeMonitor& operator=(const ChangeMonitor&) = delete;

    // Starts following the file at a native path: its content, and the
    // folders that lead to it; a missing file, through its folders, until it
    // is made. False when the system cannot follow it; then nothing may be
    // concluded about that file from the generation.
    bool Follow(const std::string& nativePath);

    // Collects the reports that have come in; any report, and any report
    // lost, moves the generation on.
    void Poll();

    // Unchanged between two polls when nothing followed has changed.
    std::uint64_t Generation() const { return generation_; }

  private:
    int descriptor_ = -1;
    std::uint64_t generation_ = 0;
};

}  // namespace platform
