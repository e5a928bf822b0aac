#pragma once

#include <optional>
#include <string>

#include "platform/program_start.h"

// The folder through which Velkoria and the version checker talk: while it
// exists the checker is at work; its "update" folder asks Velkoria to end so
// that a new edition can be installed; its removal means there is none.
namespace velkoria {

struct HandoverFolder {
    // "velkoria" in the user's temporary folder, ANSI.
    std::string path;
    // Its "update" folder.
    std::string updatePath;
};

// The folder's paths; nothing when the user has no temporary folder.
std::optional<HandoverFolder> LocateHandoverFolder();

// Made in the folder when the user asked for the check from the Help menu:
// the checker then also tells when there is nothing to do.
inline constexpr char kAskedFromMenuFile[] = "asked_from_menu";

// The version checker, relative to the program folder.
inline constexpr char kCheckerProgram[] = "sub_program/tidewatch";

// How long one wait for window messages between two looks at the folder
// lasts at most.
inline constexpr int kCheckerPollMilliseconds = 50;

enum class CheckerAnswer { NoUpdate, InstallUpdate, NoAnswer };

// Waits, without a time limit, until the checker removes the folder (no
// update) or makes its "update" folder (end now), or has ended without doing
// either: then the folder is removed in its place, and there is no update
// (NoAnswer). Between two looks it waits for window messages and handles
// them, so that the windows stay served without the wait keeping a
// processor busy.
CheckerAnswer AwaitCheckerAnswer(const HandoverFolder& folder,
                                 const platform::StartedProgram& checker);

}  // namespace velkoria
