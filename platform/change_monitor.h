#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Tells whether files may have changed without asking the file system about
// each of them: the system reports changes to the files it follows and to
// every folder on their paths, and Poll collects those reports.
//
// Poll costs no call into the system while nothing has been reported: the
// system posts a completion into memory that the process shares with it as
// soon as a report comes in. A change made by the thread that created the
// monitor is posted before the call that made it returns, so Poll sees it at
// once; a change made elsewhere is posted the next time this thread enters
// the system (any call, or the interrupt by which the system asks for it),
// within a fraction of a millisecond. Where the system offers no such
// completions, each Poll asks it directly. On Linux the reports come through
// inotify and a ring shared with the kernel (io_uring); on Windows each
// folder's report is a directory read whose completion the system writes
// into the process's memory. Under Wine that completion comes from Wine's
// own server some time after the change: there ReportsArePrompt is false,
// and a follower that must see a change at its next poll glances at the
// file as well (FileWatch does).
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
    // lost, moves the generation on. Call it from the thread that created
    // the monitor.
    void Poll();

    // Unchanged between two polls when nothing followed has changed.
    std::uint64_t Generation() const { return generation_; }

    // Whether every change made before a Poll has moved the generation by
    // the time the Poll returns.
    static bool ReportsArePrompt();

  private:
    // The system's side: what it follows, and the reports it has posted.
    class Reports;

    std::unique_ptr<Reports> reports_;
    std::uint64_t generation_ = 0;
};

}  // namespace platform
