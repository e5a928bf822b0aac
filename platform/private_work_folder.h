#pragma once

#include <functional>
#include <string>
#include <thread>

namespace platform {

// A fresh folder of the command's own under the system's temporary folder,
// removed on every way out: when the object goes, and when SIGINT, SIGTERM or
// SIGHUP arrive, after which the process ends by that signal. Only one may
// exist at a time.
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

    // Runs `write` to its end before an interrupt is acted on, so that a file
    // it creates is whole or absent, never cut short.
    void Uninterrupted(const std::function<void()>& write);

  private:
    std::thread watcher_;
};

}  // namespace platform
