/*
 * Turns the judge's pushed batches into lines asked for one by one. Next adds lines of the book
 * until Take, called back from inside Add or Finish, has queued a batch, then walks that batch row
 * by row. All this runs on the caller's thread, so the queue needs no lock.
 */
#include "run/judged_lines.h"

#include <stdexcept>
#include <utility>

namespace velkoria {

JudgedLines::JudgedLines(std::shared_ptr<const text::LineList> book, std::size_t firstLine,
                         const ColumnMapping& mapping, ParallelJudge::MakeDiagnosis makeDiagnosis,
                         unsigned threads)
    : book_(std::move(book)),
      nextToAdd_(firstLine),
      judging_(
          mapping, std::move(makeDiagnosis), threads,
          [this](JudgedBatch& batch) { return Take(batch); },
          threads > 1 ? ParallelJudge::kLinesPerBatch : 1) {}

JudgedLine JudgedLines::Next() {
    for (;;) {
        if (!taken_.empty()) {
            const JudgedBatch& batch = taken_.front();
            // A failed batch holds one entry more than its rows: with 188 rows, `row_` 188 stands
            // for the line that failed. Such a batch stays at the front, so no line is added after
            // it.
            if (row_ < batch.RowCount() || batch.outcome != LineOutcome::Judged) {
                const std::size_t firstReport = report_;
                while (report_ < batch.reports.size() && batch.reports[report_].row == row_) {
                    ++report_;
                }
                JudgedLine line{
                    .reports =
                        std::span(batch.reports).subspan(firstReport, report_ - firstReport)};
                if (row_ < batch.RowCount()) {
                    line.verdict = batch.verdicts[row_];
                    line.diagnosisCells = batch.DiagnosisCells(row_);
                    ++row_;
                } else {
                    line.outcome = batch.outcome;
                }
                return line;
            }
            // Given up only on the call after its last row, since the views handed out point into
            // it.
            spare_.push_back(std::move(taken_.front()));
            taken_.pop_front();
            row_ = 0;
            report_ = 0;
        } else if (nextToAdd_ < book_->size()) {
            judging_.Add((*book_)[nextToAdd_++]);
        } else if (!finished_) {
            finished_ = true;
            judging_.Finish();
        } else {
            throw std::logic_error("no record line is left");
        }
    }
}

bool JudgedLines::Take(JudgedBatch& batch) {
    JudgedBatch kept;
    if (!spare_.empty()) {
        kept = std::move(spare_.back());
        spare_.pop_back();
    }
    // The judge gets used storage in exchange, which JudgeBatch clears before refilling.
    std::swap(kept, batch);
    taken_.push_back(std::move(kept));
    return taken_.back().outcome == LineOutcome::Judged;
}

}  // namespace velkoria
