#pragma once

#include <functional>
#include <string>

#include "tidewatch/edition.h"

namespace tidewatch {

// The user's answer to the offer of a new edition: true to update now.
using UpdateQuestion = std::function<bool(const Edition& current, const Edition& offered)>;

// How long the checker waits for Velkoria to end before it gives the
// update up: this many waits of this many milliseconds.
inline constexpr int kEndWaitMilliseconds = 100;
inline constexpr int kMostEndWaits = 600;

// The version checker's run, after Velkoria has handed it the check through
// the hand-off folder. It answers "no update" by removing the folder: when
// no update source is set, the source offers nothing newer, the user
// declines, or anything fails before Velkoria was asked to end (the user is
// told why). Otherwise it unpacks and checks the new edition, asks Velkoria
// to end (the "update" folder), waits until it has, installs the edition
// beside the old one, names it in "my_app_save_path.dat", names both
// editions in "edition_switch.dat" (from which the new edition, at its start,
// moves the "current" link of an installed program to itself) and starts the
// new edition's launcher. `checkerFolder`: the folder of the checker, ANSI.
// Returns 0, or 1 after a failure it reported.
int RunCheck(const std::string& checkerFolder, const Edition& current, const UpdateQuestion& ask);

}  // namespace tidewatch
