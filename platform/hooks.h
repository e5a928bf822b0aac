#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/message_box.h"
#include "platform/open_file_dialog.h"
#include "platform/program_start.h"
#include "platform/save_file_dialog.h"
#include "platform/screen_size.h"

namespace platform {

// What answers the platform calls that need a user or a screen: the windowing
// layer installs its own, a test installs stand-ins, and without either the
// engine runs as the batch command does. An empty hook keeps the default.
struct Hooks {
    // Shows a box and returns the answer. Default: the text goes to standard
    // error and a question is answered No.
    std::function<MessageAnswer(const MessageBoxRequest&)> messageBox{};
    // Runs the dialog: the chosen file, or nothing. Default: nothing chosen.
    std::function<std::optional<std::u16string>(const OpenFileDialog&)> openFileDialog{};
    // Runs the dialog: the path given, or nothing. Default: nothing given.
    std::function<std::optional<std::u16string>(const SaveFileDialog&)> saveFileDialog{};
    // The desktop folder's path. Default: the system's (desktop_folder.h).
    std::function<std::string()> desktopFolder{};
    // The primary screen. Default: the windowing layer's own screen.
    std::function<ScreenSize()> screenSize{};
    // Handles the window messages that are waiting. Default: nothing.
    std::function<void()> processMessages{};
    // Ends the message loop. Default: nothing beyond noting the request.
    std::function<void()> terminate{};
    // The time on a steady clock. Default: the system's.
    std::function<std::chrono::steady_clock::time_point()> steadyClock{};
    // Waits up to the given milliseconds for window messages and handles
    // those that came. Default: sleeps that long.
    std::function<void(int)> waitForMessages{};
    // Pauses the thread. Default: the system's sleep.
    std::function<void(int)> sleep{};
    // Brings this program's windows in front of the others. Default: nothing.
    std::function<void()> bringToFront{};
    // Finds a top-level window of the desktop by its title and brings it to
    // the front; false when there is none. Default: none is found.
    std::function<bool(const std::u16string&)> raiseWindowTitled{};
    // The user's own temporary folder's path, with a trailing separator;
    // nothing when there is none. Default: the system's (temporary_folder.h).
    std::function<std::optional<std::string>()> temporaryFolder{};
    // The user's own folder for what the program keeps between runs, without
    // a trailing separator; nothing when there is none. Default: the
    // system's (cache_folder.h).
    std::function<std::optional<std::string>()> cacheFolder{};
    // Starts the program at the path as the shell does; nothing when it could
    // not be started. Default: the system starts it (program_start.h).
    std::function<std::optional<StartedProgram>(const std::string&)> startProgram{};
    // Opens a document or an address with the program the desktop associates
    // with it, in the working folder (empty: this one); false when refused.
    // Default: the desktop's opener (document_open.h).
    std::function<bool(const std::string&, const std::string&)> openDocument{};
};

// The hooks in force.
const Hooks& InstalledHooks();

// Puts the hooks that `hooks` sets in force over the others for as long as it
// lives; its end restores every hook as it found them. Guards nest.
class ScopedHooks {
  public:
    explicit ScopedHooks(const Hooks& hooks);
    ~ScopedHooks();
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

  private:
    Hooks previous_;
};

}  // namespace platform
