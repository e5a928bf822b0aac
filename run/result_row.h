#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A result row is one line of code page 932 text with nine comma-separated
// cells: the seven mapped input cells, the reference address and the verdict.
namespace velkoria {

// The cells of a row, and where the verdict stands among them.
inline constexpr std::size_t kResultCellCount = 9;
inline constexpr std::size_t kPostalCodeCell = 2;
inline constexpr std::size_t kFirstAddressCell = 3;  // then the other three parts
inline constexpr std::size_t kVerdictCell = 8;

// The first line of every result list: nine empty cells.
inline constexpr std::string_view kResultHeaderPlaceholder = ",,,,,,,,";

// Makes one input cell survive SplitCommaText: a cell holding a space, a
// double quote, a comma or a control character (a tab kept by a quoted
// field) is enclosed in double quotes with its own double quotes doubled.
std::string PrepareCell(std::string_view cell);
// The same, appended to `row`.
void AppendPreparedCell(std::string& row, std::string_view cell);

// The ninth cell of the row, the verdict text; empty when the row has fewer
// cells. The row is split into the caller's `fields` and `unquoted`
// (SplitCommaText's views), which a loop over many rows reuses; the result
// lives as long as the row and those are untouched.
std::string_view ResultRowVerdict(std::string_view row, std::vector<std::string_view>& fields,
                                  std::string& unquoted);

}  // namespace velkoria
