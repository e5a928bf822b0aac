/*
 * Stores a finished run as one 32-bit number per record and rebuilds a row's text on request.
 * Rebuilding splits the book's line again, appends its mapped cells and then the stored text of
 * the last two. Rows must be added in book order, without gaps, because a row's position alone
 * leads back to its line.
 */
#include "run/result_rows.h"

#include <utility>

#include "input/comma_text.h"
#include "run/result_row.h"

namespace velkoria {

ResultRows::ResultRows(std::shared_ptr<const text::LineList> book, const ColumnMapping& mapping,
                       bool headerOption, std::shared_ptr<text::DistinctLines> diagnosisCells)
    : book_(std::move(book)),
      mapping_(mapping),
      lastColumn_(static_cast<std::size_t>(mapping.HighestColumn())),
      firstLine_(headerOption ? 1 : 0),
      diagnosisCells_(std::move(diagnosisCells)) {
    // The sizes are unsigned: an empty book with the header option would otherwise reserve 0 - 1,
    // a huge number.
    if (book_->size() > firstLine_) {
        rows_.reserve(book_->size() - firstLine_);
    }
}

void ResultRows::Add(Verdict verdict, std::string_view diagnosisCells) {
    // Text index 5 with verdict value 2 is stored as 5 << 2 | 2 = 22; 22 >> 2 gives back 5 and 22
    // & 3 gives 2. The verdict must therefore fit in two bits and the index in thirty.
    rows_.push_back(diagnosisCells_->Add(diagnosisCells) << 2 |
                    static_cast<std::uint32_t>(verdict));
}

void ResultRows::FinishAdding() {
    diagnosisCells_->StopAdding();
    rows_.shrink_to_fit();
}

void ResultRows::AppendRow(std::size_t row, std::string& text,
                           std::vector<std::string_view>& fields, std::string& unquoted) const {
    SplitCommaText((*book_)[firstLine_ + row], fields, unquoted, lastColumn_);
    AppendMappedCells(text, fields, mapping_);
    text += (*diagnosisCells_)[rows_[row] >> 2];
}

std::string ResultRows::Row(std::size_t row) const {
    std::string text;
    std::vector<std::string_view> fields;
    std::string unquoted;
    AppendRow(row, text, fields, unquoted);
    return text;
}

void ResultRows::ForEach(
    const std::function<void(std::string_view row, Verdict verdict)>& visit) const {
    std::string text;
    std::vector<std::string_view> fields;
    std::string unquoted;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // AppendRow only appends, so without this the previous row would stay in front.
        text.clear();
        AppendRow(row, text, fields, unquoted);
        visit(text, VerdictOf(row));
    }
}

}  // namespace velkoria
