#pragma once

#include <chrono>

namespace platform {

// While one lives, the windowing layer lets the waiting window messages
// through not every time it is asked (Application::ProcessMessages) but at
// the first ask, then at the first ask once `interval` has passed since it
// last did: long work that asks after every small step then costs the
// messages' handling only a few times a second. Only one may live at a time.
class MessagePacing {
  public:
    explicit MessagePacing(std::chrono::milliseconds interval);
    ~MessagePacing();
    MessagePacing(const MessagePacing&) = delete;
    MessagePacing& operator=(const MessagePacing&) = delete;

    // For the windowing layer, at each ask: whether to let the messages
    // through now. Always, when no pacing is in force.
    static bool Due();
};

}  // namespace platform
