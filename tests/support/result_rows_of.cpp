/*
 * Works backwards from finished result rows: each text is split into the book line it would have
 * come from and the diagnosis added to it. The lines are gathered first because ResultRows takes
 * them when it is made; the diagnoses are then added in the same order. RowTextsOf reads the rows
 * back as text.
 */
#include "tests/support/result_rows_of.h"

#include <stdexcept>
#include <string_view>

#include "input/comma_text.h"
#include "run/result_row.h"

namespace velkoria::test_support {

std::shared_ptr<const text::LineList> LineListOf(const std::vector<std::string>& lines) {
    auto list = std::make_shared<text::LineList>();
    for (const std::string& line : lines) {
        list->Add(line);
    }
    return list;
}

std::vector<std::string> LinesOf(const text::LineList& lines) {
    std::vector<std::string> copy;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        copy.emplace_back(lines[i]);
    }
    return copy;
}

ResultRows ResultRowsOf(const std::vector<std::string>& rowTexts) {
    std::vector<std::string> bookLines;
    std::vector<std::pair<Verdict, std::string>> diagnoses;
    for (const std::string& text : rowTexts) {
        const std::vector<std::string> cells = SplitCommaText(text);
        const std::optional<Verdict> verdict = ResultRowVerdict(cells);
        // A text of another width, or without a verdict that can be read, throws, so a mistyped
        // row stops the test at once.
        if (cells.size() != kResultCellCount || !verdict) {
            throw std::invalid_argument("not a result row: " + text);
        }
        std::string line;
        // With the verdict in the ninth cell, index 8, this takes cells 0 to 6; cells 7 and 8 form
        // the diagnosis.
        for (std::size_t cell = 0; cell < kVerdictCell - 1; ++cell) {
            AppendPreparedCell(line, cells[cell]);
            line.push_back(',');
        }
        // Takes off the comma after the last cell, which would otherwise add an empty eighth
        // column.
        line.pop_back();
        bookLines.push_back(line);
        diagnoses.emplace_back(*verdict, cells[kVerdictCell - 1] + ',' + cells[kVerdictCell]);
    }
    ColumnMapping mapping;
    for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
        // Columns are numbered from 1, so entry 0 reads column 1 and each entry finds its cell
        // where the loop above put it.
        mapping.Entry(entry) = static_cast<std::int32_t>(entry + 1);
    }
    ResultRows rows(LineListOf(bookLines), mapping, false);
    for (const auto& [verdict, cells] : diagnoses) {
        rows.Add(verdict, cells);
    }
    return rows;
}

std::vector<std::string> RowTextsOf(const ResultRows& rows) {
    std::vector<std::string> lines;
    // Each row is copied into a string of its own, so the result doesn't depend on the views
    // passed in.
    rows.ForEach([&](std::string_view row, Verdict) { lines.emplace_back(row); });
    return lines;
}

}  // namespace velkoria::test_support
