#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class NewFile;

// A fresh folder of the command's own under the system's temporary folder,
// removed on every way out: when the object goes, and on an interrupt, after
// which the process ends (taking the output file with it) and prints nothing
// more. An interrupt that was ignored when the process started stays
// ignored. Only one may exist at a time.
//
// On Linux the interrupts are SIGINT, SIGTERM and SIGHUP, and the process
// ends by that signal. They are held back in every thread and taken by a
// watcher thread, because removing a folder tree is nothing a signal handler
// may do. When the object goes they stay held back: the process is expected
// to end right after, by its own status.
//
// On Windows they are Ctrl+C, Ctrl+Break, the console closing, and the
// user's log-off or the system's shutdown, which the system reports on a
// thread of its own; the process then ends with the status of an interrupted
// program, STATUS_CONTROL_C_EXIT. Once the object has gone they are taken
// and let pass: the process ends right after, by its own status.
//
// The owner holds a lock on its folder for as long as it lives, so that
// making a new one first removes the folders that earlier processes killed
// outright (SIGKILL, the task manager, a power cut) could not.
class PrivateWorkFolder {
  public:
    // Throws EFCreateError when the folder cannot be made.
    PrivateWorkFolder();
    ~PrivateWorkFolder();
    PrivateWorkFolder(const PrivateWorkFolder&) = delete;
    PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

    // The folder's path, without a trailing separator.
    const std::string& Path() const;

    // Makes a file that the command writes outside the folder, as
    // NewFile::Create does: an interrupt that ends the process while this
    // object lives removes it as well, also once it is finished, so that an
    // end by a signal never leaves it behind. Made and marked in one step: an
    // interrupt being acted on meanwhile ends the process before the file is
    // made, or finds it marked.
    std::unique_ptr<NewFile> CreateOutputFile(const std::string& path);

    // Gives up an output file of CreateOutputFile that is not to be kept:
    // removes it, unless its Keep failed and removed it already, and forgets
    // it in one step, so that a later interrupt never removes a file that
    // another process has made at that name since.
    void DiscardOutputFile(std::unique_ptr<NewFile> file);

    // Runs `finish` to its end before an interrupt is acted on, so that a
    // file it completes is whole or absent, never cut short.
    void Finish(const std::function<void()>& finish);
};

}  // namespace platform
