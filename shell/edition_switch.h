#pragma once

#include <string>

// An installed Velkoria is started through a link "current" beside its
// edition folders, which leads to the edition in use. The version checker
// installs a new edition beside the old one and names both in the hand-off
// folder; the new edition, once it runs, moves the link to itself.
namespace velkoria {

// The checker's record in the hand-off folder: the folder of the edition in
// use, then the folder of the new one, each ANSI on a line of its own.
inline constexpr char kEditionSwitchFile[] = "edition_switch.dat";
// The link beside the edition folders.
inline constexpr char kCurrentEditionLink[] = "current";

// Moves "current" beside this program's folder to this folder, when the
// record names this folder as the new edition and the link leads to the
// one it replaces. Without a record, or with a link of any other kind (as in
// a build folder, which has none), nothing changes; nothing is reported.
void FinishEditionSwitch(const std::string& handoverFolder, const std::string& programFolder);

}  // namespace velkoria
