// A result row's cells survive the row and the export: the row's comma text
// gives them back, a spreadsheet reads them back from the export line, and
// so does SplitCommaText when no cell holds a blank.
#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "input/comma_text.h"
#include "run/export_text.h"
#include "run/result_row.h"

namespace velkoria::fuzz {
namespace {

// The fields of one line as a spreadsheet reads CSV: a field that starts
// with a quote runs to the closing quote, two quotes inside standing for one.
std::vector<std::string> SpreadsheetFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back().push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back().push_back(c);
            }
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

bool HoldsBlank(std::string_view cell) {
    return std::any_of(cell.begin(), cell.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 1 && code <= 32;
    });
}

}  // namespace
}  // namespace velkoria::fuzz

// The input, cut at NUL bytes, gives the nine cells; missing cells are empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria;
    using namespace velkoria::fuzz;
    std::vector<std::string> cells(kResultCellCount);
    const std::vector<std::string_view> pieces = Pieces(AsText(data, size), '\0');
    for (std::size_t k = 0; k < cells.size() && k < pieces.size(); ++k) {
        cells[k] = pieces[k];
    }

    std::string row;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0) {
            row.push_back(',');
        }
        AppendPreparedCell(row, cells[k]);
        FUZZ_CHECK(PrepareCell(cells[k]) == row.substr(row.size() - PrepareCell(cells[k]).size()));
    }
    FUZZ_CHECK(SplitCommaText(row) == cells);

    const std::string line = ExportRow(row);
    FUZZ_CHECK(SpreadsheetFields(line) == cells);
    if (std::none_of(cells.begin(), cells.end(), HoldsBlank)) {
        FUZZ_CHECK(SplitCommaText(line) == cells);
    }
    return 0;
}
