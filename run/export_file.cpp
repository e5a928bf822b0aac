/*
 * Tries one name after another until a file is created, has the caller fill it, and only then
 * keeps it.
 */
#include "run/export_file.h"

#include <memory>

#include "platform/path_text.h"
#include "text/cp932.h"

namespace velkoria {

std::string CreateExportFile(const std::string& folder,
                             const std::function<void(platform::NewFile&)>& write) {
    const std::string stem = text::ToAnsi(u"Velkoriaエクスポートファイル");
    for (unsigned long number = 1;; ++number) {
        const std::string name =
            number == 1 ? stem + ".csv" : stem + "(" + std::to_string(number) + ").csv";
        const std::unique_ptr<platform::NewFile> file = platform::NewFile::Create(
            folder + platform::kPathSeparator + platform::PathFromAnsi(name));
        // No file means that the name is taken, and the next number is tried; other failures leave
        // as exceptions.
        if (file) {
            write(*file);
            file->Keep();
            return name;
        }
    }
}

}  // namespace velkoria
