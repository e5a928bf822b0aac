#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace platform {

// A fresh folder of the command's own under the system's temporary folder,
// removed on every way out: when the object goes, and when SIGINT, SIGTERM or
// SIGHUP arrive, after which the process ends by that signal. A signal that
// was ignored when the process started stays ignored. Only one may exist at
// a time.
//
// The signals are held back in every thread and taken by a watcher thread,
// because removing a folder tree is nothing a signal handler may do. When
// the object goes they stay held back: the process is expected to end right
// after, by its own status.
//
// The owner holds a lock on its folder for as long as it lives, so that
// making a new one first removes the folders that earlier processes killed
// outright (SIGKILL, a power cut) could not.
class PrivateWorkFolder {
  public:
    // Throws EFCreateError when the folder cannot be made.
    PrivateWorkFolder();
    ~PrivateWorkFolder();
    PrivateWorkFolder(const PrivateWorkFolder&) = delete;
    PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

    // The folder's path, without a trailing separator.
    const std::string& Path() const;

    // Runs `create` to its end before an interrupt is acted on, so that the
    // file it makes is whole or absent, never cut short. `create` returns
    // the path of the file it made, if it made one: an interrupt that ends
    // the process after that, while this object lives, removes that file
    // with the folder, so that an end by a signal never leaves it behind.
    void Uninterrupted(const std::function<std::optional<std::string>()>& create);

  private:
    int lock_ = -1;
    std::thread watcher_;
};

}  // namespace platform
