/*
 * Puts a hook in place of the message box that records each request before choosing its answer.
 */
#include "tests/support/message_box_recorder.h"

namespace velkoria::test_support {

MessageBoxRecorder::MessageBoxRecorder()
    : hooks_({.messageBox = [this](const platform::MessageBoxRequest& request) {
          shown_.push_back(request);
          // A box with only Ok leaves the queue alone, so a queued answer waits for the next
          // question.
          if (request.buttons == platform::MessageButtons::Ok) {
              return platform::MessageAnswer::Ok;
          }
          if (answers_.empty()) {
              return platform::MessageAnswer::No;
          }
          const platform::MessageAnswer answer = answers_.front();
          answers_.pop_front();
          return answer;
      }}) {}

}  // namespace velkoria::test_support
