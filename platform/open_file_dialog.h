#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/message_box.h"

namespace platform {

// An open-file dialog as the program sets it up before running it.
struct OpenFileDialog {
    WindowHandle owner = nullptr;
    std::u16string title;
    // Pairs of description and patterns, all separated by "|", as in
    // "CSVファイル(*.csv)|*.csv"; several patterns are separated by ";".
    std::u16string filter;
    std::u16string initialFolder;
    std::u16string fileName;
    // The OK button's caption; empty keeps the platform's own.
    std::u16string okButtonText;
};

// Runs the dialog modally through the installed hook: the chosen file's full
// path, or nothing when the user cancelled. Without a hook (no windows)
// nothing is chosen.
std::optional<std::u16string> RunOpenFileDialog(const OpenFileDialog& dialog);

}  // namespace platform
