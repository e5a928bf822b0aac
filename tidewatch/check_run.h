#pragma once

#include <functional>
#include <string>

#include "tidewatch/edition.h"
#include "tidewatch/update_source.h"

namespace tidewatch {

// The user's answer to the offer of a new edition: true to update now.
using UpdateQuestion = std::function<bool(const Edition& current, const Offer& offer)>;

// How long the checker waits for Velkoria to end before it gives the
// update up: this many waits of this many milliseconds.
inline constexpr int kEndWaitMilliseconds = 100;
inline constexpr int kMostEndWaits = 600;

// Left by Velkoria in the hand-off folder when the user asked for the check
// from the Help menu: then the user hears also that there is nothing to do.
inline constexpr char kAskedFromMenuFile[] = "asked_from_menu";

// The version checker's run, after Velkoria has handed it the check through
// the hand-off folder. First it removes what checkers that are gone left
// behind. It answers "no update" by removing the folder: when no update
// source is set, the source offers nothing newer, the user declines, or
// anything fails before Velkoria was asked to end (the user is told why
// first, while Velkoria still waits without taking the keyboard). Asked from
// the menu, it also tells the user, the same way, that no source is set or
// that the edition in use is the newest. An edition is offered only when its
// manifest carries the signature of the release key that came with this
// edition ("release_key.pem" beside the checker). Once the user agrees it
// unpacks and checks the new edition and tries whatever the install could
// meet, asks Velkoria to end (the "update" folder), waits until it has,
// installs the edition beside the old one, names it in
// "my_app_save_path.dat", names both editions in "edition_switch.dat" (from
// which the new edition, at its start, moves the "current" link of an
// installed program to itself) and starts the new edition's launcher.
// Whatever it meets, the folder never stays behind for Velkoria to wait on.
// `checkerFolder`: the folder of the checker. Returns 0, or 1 after a
// failure it reported.
int RunCheck(const std::string& checkerFolder, const Edition& current, const UpdateQuestion& ask);

}  // namespace tidewatch
