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

using OpenFileDialogHandler = std::function<std::optional<std::u16string>(const OpenFileDialog&)>;

// Runs the dialog modally through the installed handler: the chosen file's
// full path, or nothing when the user cancelled. Without a handler (no
// windows) nothing is chosen.
std::optional<std::u16string> RunOpenFileDialog(const OpenFileDialog& dialog);

// Installs the handler (the windowing layer's, or a test's); returns the one
// it replaces.
OpenFileDialogHandler SetOpenFileDialogHandler(OpenFileDialogHandler handler);

}  // namespace platform
