#pragma once

#include <chrono>
#include <functional>

namespace velkoria::test_support {

// Polls `done` every millisecond for at most `patience`; true once it holds.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::seconds patience = std::chrono::seconds(20));

}  // namespace velkoria::test_support
