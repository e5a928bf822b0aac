#pragma once

#include <string>
#include <string_view>

namespace velkoria {

// Creates the export file in `folder` under the first free name of the
// series "Velkoriaエクスポートファイル.csv", "Velkoriaエクスポートファイル(2).csv",
// "…(3).csv", … and returns that name, without the folder, in code page 932.
// Each name is taken only by creating it, so a file that appears meanwhile is
// never replaced: its number is passed over. Throws EFCreateError.
std::string CreateExportFile(const std::string& folder, std::string_view bytes);

}  // namespace velkoria
