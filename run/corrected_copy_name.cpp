/*
 * Works on the path's text alone and does not look at the disk.
 */
#include "run/corrected_copy_name.h"

namespace velkoria {

CorrectedCopyName ProposeCorrectedCopyName(std::u16string_view bookPath) {
    // Both separators, since a Windows path may use either.
    const std::size_t slash = bookPath.find_last_of(u"/\\");
    const std::size_t nameStart = slash == std::u16string_view::npos ? 0 : slash + 1;
    std::u16string_view name = bookPath.substr(nameStart);
    const std::size_t dot = name.rfind(u'.');
    // A leading dot starts the name, not an extension: ".csv" stays whole and gives
    // ".csv_修正済み.csv".
    if (dot != std::u16string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return {std::u16string(bookPath.substr(0, nameStart)), std::u16string(name) + u"_修正済み.csv"};
}

}  // namespace velkoria
