#pragma once

#include <optional>
#include <string>

#include "platform/message_box.h"

namespace platform {

// A dialog that asks where a new file goes, as the program sets it up
// before running it. It never offers to replace a file: the program creates
// the file only where nothing is, and says so when something is.
struct SaveFileDialog {
    WindowHandle owner = nullptr;
    std::u16string title;
    // Pairs of description and patterns, as OpenFileDialog has them.
    std::u16string filter;
    std::u16string initialFolder;
    std::u16string fileName;  // proposed
};

// Runs the dialog modally through the installed hook: the path given, or
// nothing when the user cancelled. Without a hook (no windows) nothing is
// given.
std::optional<std::u16string> RunSaveFileDialog(const SaveFileDialog& dialog);

}  // namespace platform
