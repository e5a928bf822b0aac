/*
 * Tells a CSV path by its extension, accepting ".csv" and ".CSV" but not mixed case such as
 * ".Csv".
 */
#include "shell/csv_extension.h"

#include "platform/file_name.h"

namespace velkoria {

bool HasCsvExtension(std::string_view ansiPath) {
    const std::string_view extension = platform::FileExtension(ansiPath);
    return extension == ".csv" || extension == ".CSV";
}

}  // namespace velkoria
