#pragma once

#include <string>

#include "platform/message_box.h"

namespace velkoria {

enum class MenuHandOff { Failed, NoUpdate, InstallUpdate };

// The check for a new edition that the Help menu starts while the program
// runs: any folder left from before is removed, a fresh one made, the
// version checker started and its answer awaited (handover_folder.h). A
// step that fails is reported in a box owned by `owner`: Failed; so is a
// program folder that others may change, from which no check starts.
MenuHandOff HandOffFromMenu(platform::WindowHandle owner, const std::string& programFolder);

}  // namespace velkoria
