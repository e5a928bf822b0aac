#include "platform/open_file_dialog.h"

namespace platform {
namespace {

OpenFileDialogHandler& InstalledHandler() {
    static OpenFileDialogHandler handler;
    return handler;
}

}  // namespace

std::optional<std::u16string> RunOpenFileDialog(const OpenFileDialog& dialog) {
    const OpenFileDialogHandler& handler = InstalledHandler();
    return handler ? handler(dialog) : std::nullopt;
}

OpenFileDialogHandler SetOpenFileDialogHandler(OpenFileDialogHandler handler) {
    OpenFileDialogHandler previous = std::move(InstalledHandler());
    InstalledHandler() = std::move(handler);
    return previous;
}

}  // namespace platform
