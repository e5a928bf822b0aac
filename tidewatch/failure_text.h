#pragma once

#include <exception>
#include <string>

namespace tidewatch {

// What the user is told of a failure the checker met, whatever was thrown:
// the message of the checker's and the platform's own failures, the
// system's error in Japanese for memory that ran out and for the file
// system's failures, the text of any other.
std::u16string FailureText(const std::exception_ptr& failure);

}  // namespace tidewatch
