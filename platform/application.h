#pragma once

#include <string>

#include "platform/exceptions.h"

// The engine's view of the application object: its title, the servicing of
// pending window messages, and the request to end. What the last two do is
// the installed hooks' affair (platform/hooks.h).
namespace platform {

class Application {
  public:
    static const std::u16string& Title();
    static void SetTitle(std::u16string title);

    // Lets the platform handle the window messages that are waiting; does
    // nothing without a hook.
    static void ProcessMessages();
    // Waits until window messages come, at most `milliseconds`, and handles
    // them: a wait that keeps the windows served without spinning. Without a
    // hook it sleeps that long.
    static void WaitForMessages(int milliseconds);
    // Puts this program's windows in front of the others, also a window
    // shown only after the request.
    static void BringToFront();

    // Asks the application to end at the next turn of its message loop.
    static void Terminate();
    static bool Terminated();
    // Forgets an earlier request, for a fresh start (tests).
    static void ClearTerminated();

    // How long a hint stays up, in milliseconds.
    static int HintHidePause();
    static void SetHintHidePause(int milliseconds);

    // The standard message for a failure that nothing else reported: its
    // message, captioned with the title, with the error icon.
    static void ShowException(const Exception& failure);
};

}  // namespace platform
