#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/message_box.h"
#include "platform/open_file_dialog.h"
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
    // The desktop folder as an ANSI path. Default: "Desktop" in the home folder.
    std::function<std::string()> desktopFolder{};
    // The primary screen. Default: the windowing layer's own screen.
    std::function<ScreenSize()> screenSize{};
    // Handles the window messages that are waiting. Default: nothing.
    std::function<void()> processMessages{};
    // Ends the message loop. Default: nothing beyond noting the request.
    std::function<void()> terminate{};
    // The time on a steady clock. Default: the system's.
    std::function<std::chrono::steady_clock::time_point()> steadyClock{};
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
