#pragma once

#include <string>
#include <string_view>

namespace velkoria {

// The label under which the column lists offer column `column` (1-based),
// from its field in the file's first line. With the header option on, the
// field is the column's name; otherwise the label carries the column number.
// Long fields are cut on their code page 932 bytes, whole characters only.
std::u16string ColumnLabel(int column, std::u16string_view field, bool headerOption);

}  // namespace velkoria
