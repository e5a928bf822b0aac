/*
 * Leaves the dialog to the installed hook; a missing hook gives the same answer as a cancelled
 * dialog.
 */
#include "platform/save_file_dialog.h"

#include "platform/hooks.h"

namespace platform {

std::optional<std::u16string> RunSaveFileDialog(const SaveFileDialog& dialog) {
    const auto& run = InstalledHooks().saveFileDialog;
    return run ? run(dialog) : std::nullopt;
}

}  // namespace platform
