/*
 * Installs hooks that play the checker through the object they capture, which is why it can't be
 * copied. The start hook records the program and the folder's contents; the wait hook counts waits
 * and, at the chosen one, changes the folder or sets ended_, which the started program's callback
 * reads.
 */
#include "tests/support/checker_stand_in.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"

namespace velkoria::test_support {

CheckerStandIn::CheckerStandIn(Answer answer)
    : answer_(answer),
      hooks_({
          .waitForMessages =
              [this](int milliseconds) {
                  waits_.push_back(milliseconds);
                  if (onWait) {
                      onWait();
                  }
                  // The current wait is already counted, and equality makes the answer come once:
                  // by default at the third wait, with later waits doing nothing more.
                  if (static_cast<int>(waits_.size()) != answerAfter) {
                      return;
                  }
                  if (answer_ == Answer::CreateUpdate) {
                      platform::CreateFolder(UpdateFolder());
                  } else if (answer_ == Answer::RemoveFolder) {
                      platform::RemoveFolder(Folder());
                  } else {
                      ended_ = true;
                  }
              },
          .bringToFront = [this] { ++broughtToFront_; },
          .temporaryFolder = [this] { return std::optional<std::string>(TemporaryFolder()); },
          .startProgram =
              [this](const std::string& path) {
                  started_.push_back(path);
                  std::error_code error;
                  std::vector<std::string> names;
                  for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
                      names.push_back(entry.path().filename().string());
                  }
                  std::sort(names.begin(), names.end());
                  // A missing folder gives nothing, an empty one an empty list. Names are sorted
                  // because directory iteration has no fixed order.
                  foundInFolder_ = error ? std::nullopt : std::optional(names);
                  return answer_ == Answer::CannotStart
                             ? std::nullopt
                             : std::optional(platform::StartedProgram([this] { return ended_; }));
              },
      }) {}

}  // namespace velkoria::test_support
