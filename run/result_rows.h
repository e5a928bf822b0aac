#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/verdict.h"
#include "input/column_mapping.h"
#include "text/distinct_lines.h"
#include "text/line_list.h"

// The result rows of a completed run, one per record in address-book order,
// each as RecordLineJudge built it (see result_row.h). A million of them
// must fit beside the book in little memory, and most of a row repeats the
// book: its first seven cells are the record line's chosen fields, and its
// last two, the reference address and the verdict, are shared by every
// record of the same code and verdict. So a row keeps only its verdict and
// which of the distinct last-two-cell texts it has, beside the book it was
// judged from, and its text is made again whenever it is asked for. The
// texts may be shared with the rows of earlier runs: they only ever grow, and
// a second run over a book then adds little more than its rows.
namespace velkoria {

class ResultRows {
  public:
    // No rows.
    ResultRows() = default;
    // Rows of the records of `book` (from its second line with
    // `headerOption`), judged with `mapping`, their last two cells kept in
    // `diagnosisCells`.
    ResultRows(std::shared_ptr<const text::LineList> book, const ColumnMapping& mapping,
               bool headerOption,
               std::shared_ptr<text::DistinctLines> diagnosisCells =
                   std::make_shared<text::DistinctLines>());

    // The next record's row: its verdict and its last two cells as
    // AppendDiagnosisCells wrote them. The record line has been judged with
    // the mapping, so its chosen columns are there.
    void Add(Verdict verdict, std::string_view diagnosisCells);
    // After the last row: frees what only adding needs.
    void FinishAdding();

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    Verdict VerdictOf(std::size_t row) const { return static_cast<Verdict>(rows_[row] & 3); }

    // The row's text.
    std::string Row(std::size_t row) const;
    // Every row's text in order, made in one reused buffer; the view is valid
    // during the call only.
    void ForEach(const std::function<void(std::string_view row, Verdict verdict)>& visit) const;

  private:
    void AppendRow(std::size_t row, std::string& text, std::vector<std::string_view>& fields,
                   std::string& unquoted) const;

    std::shared_ptr<const text::LineList> book_;
    ColumnMapping mapping_;
    std::size_t lastColumn_ = 0;  // the fields of a line past it are never cut
    std::size_t firstLine_ = 0;
    // The distinct last-two-cell texts.
    std::shared_ptr<text::DistinctLines> diagnosisCells_;
    // Per row: the index of its last two cells, shifted left by two, and its
    // verdict in the two low bits.
    std::vector<std::uint32_t> rows_;
};

}  // namespace velkoria
