#pragma once

#include <string>
#include <string_view>

namespace velkoria {

// The name the save dialog proposes for a corrected copy of the book at
// `bookPath` (a path as shown): "<book>_修正済み.csv" in the book's folder,
// its extension replaced. The folder and the file name, apart.
struct CorrectedCopyName {
    std::u16string folder;
    std::u16string fileName;
};
CorrectedCopyName ProposeCorrectedCopyName(std::u16string_view bookPath);

}  // namespace velkoria
