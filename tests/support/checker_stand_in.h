#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/hooks.h"
#include "tests/support/temp_folder.h"

namespace velkoria::test_support {

// Stands in for the version checker and the system around it while it
// lives: the user's temporary folder is a fresh folder, the checker's start
// is recorded, and the checker answers after Velkoria has waited for it a
// few times.
class CheckerStandIn {
  public:
    // EndWithoutAnswer: the checker ends when it would answer, leaving the
    // folder as it is.
    enum class Answer { CreateUpdate, RemoveFolder, CannotStart, EndWithoutAnswer };

    explicit CheckerStandIn(Answer answer);
    CheckerStandIn(const CheckerStandIn&) = delete;
    CheckerStandIn& operator=(const CheckerStandIn&) = delete;

    // The user's temporary folder, with its trailing separator.
    std::string TemporaryFolder() const { return temporary_.Path() + "/"; }
    // The hand-off folder as a user would name it, and its update folder.
    std::string Folder() const { return temporary_ / "velkoria"; }
    std::string UpdateFolder() const { return temporary_ / "velkoria/update"; }

    // The programs started, in order.
    const std::vector<std::string>& Started() const { return started_; }
    // What the hand-off folder held when the checker started, by name, in
    // order; nothing when it was not there.
    const std::optional<std::vector<std::string>>& FoundInFolder() const { return foundInFolder_; }
    // The limit of each wait for window messages.
    const std::vector<int>& Waits() const { return waits_; }
    int BroughtToFront() const { return broughtToFront_; }

    // How many waits pass before the checker answers.
    int answerAfter = 3;
    // Runs at every wait, before the checker acts.
    std::function<void()> onWait;

  private:
    Answer answer_;
    TempFolder temporary_;
    std::vector<std::string> started_;
    std::optional<std::vector<std::string>> foundInFolder_;
    std::vector<int> waits_;
    int broughtToFront_ = 0;
    bool ended_ = false;
    platform::ScopedHooks hooks_;
};

}  // namespace velkoria::test_support
