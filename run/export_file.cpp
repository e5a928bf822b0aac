#include "run/export_file.h"

#include "platform/files.h"
#include "platform/path_text.h"
#include "text/cp932.h"

namespace velkoria {

std::string CreateExportFile(const std::string& folder, std::string_view bytes) {
    const std::string stem = text::ToAnsi(u"Velkoriaエクスポートファイル");
    for (unsigned long number = 1;; ++number) {
        const std::string name =
            number == 1 ? stem + ".csv" : stem + "(" + std::to_string(number) + ").csv";
        if (platform::CreateNewFileBytes(
                folder + platform::kPathSeparator + platform::PathFromAnsi(name), bytes)) {
            return name;
        }
    }
}

}  // namespace velkoria
