#include "run/result_row.h"

#include <algorithm>
#include <vector>

#include "input/comma_text.h"

namespace velkoria {

std::string PrepareCell(std::string_view cell) {
    const bool needsQuotes = std::any_of(cell.begin(), cell.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return (code >= 1 && code <= 32) || c == '"' || c == ',';
    });
    if (!needsQuotes) {
        return std::string(cell);
    }
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') {
            quoted.push_back('"');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string ResultRowVerdict(std::string_view row) {
    std::vector<std::string> fields;
    return std::string(ResultRowVerdict(row, fields));
}

std::string_view ResultRowVerdict(std::string_view row, std::vector<std::string>& fields) {
    SplitCommaText(row, fields);
    return fields.size() > 8 ? std::string_view(fields[8]) : std::string_view();
}

}  // namespace velkoria
