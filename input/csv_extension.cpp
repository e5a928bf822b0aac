/*
 * Tells by two exact comparisons, dot included, whether a path's extension counts as CSV.
 */
#include "input/csv_extension.h"

#include "text/file_name.h"

namespace velkoria {

bool HasCsvExtension(std::string_view ansiPath) {
    const std::string_view extension = text::FileExtension(ansiPath);
    return extension == ".csv" || extension == ".CSV";
}

}  // namespace velkoria
