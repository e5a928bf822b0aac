#pragma once

#include "platform/application.h"
#include "platform/exceptions.h"

namespace platform {

// Runs an event handler or the start-up: a failure that escapes it is shown
// with the standard exception message and goes no further. A platform
// exception shows its message; anything else shows an empty one.
template <typename Operation>
void RunGuarded(Operation&& operation) {
    try {
        operation();
    } catch (const Exception& failure) {
        Application::ShowException(failure);
    } catch (...) {
        Application::ShowException(Exception(u""));
    }
}

// The handler of a signal, whatever its arguments: runs `handler` guarded.
template <typename Handler>
auto Guarded(Handler handler) {
    return [handler](auto&&...) { RunGuarded(handler); };
}

}  // namespace platform
