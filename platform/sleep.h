#pragma once

namespace platform {

// Pauses the calling thread: the installed hook, or the system's sleep.
void Sleep(int milliseconds);

}  // namespace platform
