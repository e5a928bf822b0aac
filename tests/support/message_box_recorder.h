#pragma once

#include <deque>
#include <vector>

#include "platform/hooks.h"
#include "platform/message_box.h"

namespace velkoria::test_support {

// Answers message boxes instead of a user while it lives, and keeps every
// box shown. Questions take the queued answers in turn, then No.
class MessageBoxRecorder {
  public:
    MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void QueueAnswer(platform::MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<platform::MessageBoxRequest>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

  private:
    std::vector<platform::MessageBoxRequest> shown_;
    std::deque<platform::MessageAnswer> answers_;
    platform::ScopedHooks hooks_;
};

}  // namespace velkoria::test_support
