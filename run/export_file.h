#pragma once

#include <functional>
#include <string>

#include "platform/files.h"

namespace velkoria {

// Creates the export file in `folder` under the first free name of the
// series "Velkoriaエクスポートファイル.csv", "Velkoriaエクスポートファイル(2).csv",
// "…(3).csv", …, has `write` fill it, and returns that name, without the
// folder, in code page 932. Each name is taken only by creating it, so a
// file that appears meanwhile is never replaced: its number is passed over.
// A failure, in `write` as well, leaves no part of a file behind. Throws
// EFCreateError, or what `write` throws.
std::string CreateExportFile(const std::string& folder,
                             const std::function<void(platform::NewFile&)>& write);

}  // namespace velkoria
