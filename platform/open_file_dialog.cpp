/*
 * Hands the dialog to the installed hook and returns its answer, or nullopt without one.
 */
#include "platform/open_file_dialog.h"

#include "platform/hooks.h"

namespace platform {

std::optional<std::u16string> RunOpenFileDialog(const OpenFileDialog& dialog) {
    const auto& run = InstalledHooks().openFileDialog;
    return run ? run(dialog) : std::nullopt;
}

}  // namespace platform
