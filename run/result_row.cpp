/*
 * Builds the text of a result row in two steps that append to the same string: first the mapped
 * input cells, then the two cells of the diagnosis. Input cells are quoted where needed, so that
 * splitting the row gives them back whole. The order of the calls fixes the cell positions by
 * which the verdict is later found.
 */
#include "run/result_row.h"

#include <vector>

#include "input/comma_text.h"
#include "platform/exceptions.h"
#include "text/byte_scan.h"
#include "text/cp932.h"

namespace velkoria {

void AppendPreparedCell(std::string& row, std::string_view cell) {
    // The scan stops at the first byte that calls for quotes, and a result equal to the cell's
    // size means there is none. Looking at single bytes is enough in code page 932, since the
    // second byte of a two-byte character is 0x40 or above and so can't pass for a comma, quote or
    // blank.
    const bool needsQuotes = text::ScanTo(
                                 cell, 0,
                                 [](std::uint64_t word) {
                                     return text::BytesBelow(word, 33) |
                                            text::BytesEqualTo(word, '"') |
                                            text::BytesEqualTo(word, ',');
                                 },
                                 [](char c) {
                                     const auto code = static_cast<unsigned char>(c);
                                     return (code >= 1 && code <= 32) || c == '"' || c == ',';
                                 }) < cell.size();
    if (needsQuotes) {
        AppendQuotedField(row, cell);
    } else {
        row.append(cell);
    }
}

std::string PrepareCell(std::string_view cell) {
    std::string prepared;
    AppendPreparedCell(prepared, cell);
    return prepared;
}

void AppendMappedCells(std::string& row, std::span<const std::string_view> fields,
                       const ColumnMapping& mapping) {
    for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
        const std::int32_t column = mapping.Entry(entry);
        if (column != 0) {
            // Columns count from 1, the exception's index from 0: column 3 of a two-field line
            // throws with 2. Cells appended before the throw stay in `row`.
            if (column < 1 || static_cast<std::size_t>(column) > fields.size()) {
                throw platform::ListIndexError(column - 1);
            }
            AppendPreparedCell(row, fields[static_cast<std::size_t>(column - 1)]);
        }
        // Written for an entry not chosen too, so that the later cells keep their places.
        row.push_back(',');
    }
}

void AppendDiagnosisCells(std::string& row, const Diagnosis& diagnosis) {
    static const std::string unknownAddress = text::ToAnsi(u"？");
    // The verdict decides, not an empty address: a code that was found but has no reference text
    // gives an empty cell. Both cells go in unquoted, so the row keeps nine cells as long as
    // neither holds a comma.
    row +=
        diagnosis.verdict == Verdict::ConversionError ? unknownAddress : diagnosis.referenceAddress;
    row += ',';
    row += VerdictText(diagnosis.verdict);
}

}  // namespace velkoria
