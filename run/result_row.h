#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/diagnosis.h"
#include "diagnosis/verdict.h"
#include "input/column_mapping.h"

// A result row is one line of code page 932 text with nine comma-separated
// cells: the seven mapped input cells, the reference address and the verdict.
namespace velkoria {

// The cells of a row, and where the verdict stands among them.
inline constexpr std::size_t kResultCellCount = 9;
inline constexpr std::size_t kPostalCodeCell = 2;
inline constexpr std::size_t kFirstAddressCell = 3;  // then the other three parts
inline constexpr std::size_t kVerdictCell = 8;

// Makes one input cell survive SplitCommaText: a cell holding a space, a
// double quote, a comma or a control character (a tab kept by a quoted
// field) is enclosed in double quotes with its own double quotes doubled.
std::string PrepareCell(std::string_view cell);
// The same, appended to `row`.
void AppendPreparedCell(std::string& row, std::string_view cell);

// Appends a row's first seven cells, each followed by a comma: the record
// line's fields (as SplitCommaText cuts them) that the mapping chooses,
// prepared, and an empty cell for an entry not chosen. Throws
// platform::ListIndexError for a chosen column beyond the fields.
void AppendMappedCells(std::string& row, std::span<const std::string_view> fields,
                       const ColumnMapping& mapping);

// Appends the row's last two cells: the reference address, or "？" for a
// code that is not in the reference data, a comma and the verdict text.
// `diagnosis` did not fail.
void AppendDiagnosisCells(std::string& row, const Diagnosis& diagnosis);

// The verdict of a row cut into its fields: its ninth cell read back; none
// when the row has fewer cells or the cell holds no verdict.
template <typename Field>
std::optional<Verdict> ResultRowVerdict(const std::vector<Field>& fields) {
    if (fields.size() <= kVerdictCell) {
        return std::nullopt;
    }
    return VerdictOfText(fields[kVerdictCell]);
}

}  // namespace velkoria
