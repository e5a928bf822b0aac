#pragma once

#include <string>

#include "platform/open_file_dialog.h"

namespace velkoria {

// Runs an open-file dialog from the desktop folder and keeps the file chosen.
class FileSelect {
  public:
    // Runs `dialog` modally, starting on the desktop with no file name, and
    // with a general filter and title where it has none. True when a file
    // was chosen: Path then holds it. The process's current folder is the
    // same afterwards, whatever the dialog did to it.
    bool Select(platform::OpenFileDialog& dialog);

    // The chosen file's path; empty until one is chosen.
    std::string Path;
};

}  // namespace velkoria
