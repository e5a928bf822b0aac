#pragma once

#include <functional>
#include <string>
#include <thread>

namespace platform {

// A fresh folder of the command's own under the system's temporary folder,
// removed on every way out: when the object goes, and when SIGINT, SIGTERM or
// SIGHUP arrive, after which the process ends by that signal (taking an
// unfinished output file with it). Only one may exist at a time.
//
// The signals are held back in every thread and taken by a watcher thread,
// because removing a folder tree is nothing a signal handler may do.
class PrivateWorkFolder {
  public:
    // Throws EFCreateError when the folder cannot be made.
    PrivateWorkFolder();
    ~PrivateWorkFolder();
    PrivateWorkFolder(const PrivateWorkFolder&) = delete;
    PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

    // The folder as an ANSI path without a trailing separator.
    const std::string& Path() const;

    // A file that the command is writing outside the folder: an interrupt
    // removes it as well, until Finish.
    void RemoveOnInterrupt(const std::string& ansiPath);

    // Runs `finish` to its end before an interrupt is acted on, so that a
    // file it completes is whole or absent, never cut short; the file named
    // to RemoveOnInterrupt then stays.
    void Finish(const std::function<void()>& finish);

  private:
    std::thread watcher_;
};

}  // namespace platform
