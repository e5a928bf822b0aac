#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "diagnosis/verdict.h"
#include "input/column_mapping.h"
#include "run/parallel_judge.h"
#include "run/record_line_judge.h"
#include "text/line_list.h"

namespace velkoria {

// How one record line went.
struct JudgedLine {
    LineOutcome outcome = LineOutcome::Judged;
    // When judged: the row's verdict and its last two cells.
    Verdict verdict = Verdict::ConversionError;
    std::string_view diagnosisCells{};
    // The message boxes that the diagnosis showed while it judged the line,
    // in order.
    std::span<const JudgedReport> reports{};
};

// The record lines of a book judged on several threads and asked for one at
// a time, in the book's order, on the caller's thread: a run that shows each
// record as it goes, while the judging runs ahead of it. Lines are handed to
// the threads as they are asked for, a few batches ahead, so that little of
// the book is copied at once.
class JudgedLines {
  public:
    // The lines of `book` from `firstLine` on, judged with `mapping` on
    // `threads` threads, each with a diagnosis of its own that
    // `makeDiagnosis` makes on it. With one, the caller's thread judges each
    // line when it is asked for, and none ahead.
    JudgedLines(std::shared_ptr<const text::LineList> book, std::size_t firstLine,
                const ColumnMapping& mapping, ParallelJudge::MakeDiagnosis makeDiagnosis,
                unsigned threads);
    JudgedLines(const JudgedLines&) = delete;
    JudgedLines& operator=(const JudgedLines&) = delete;

    // The next line, waiting while it is judged; what it refers to lasts
    // until the next call. Ask only while lines are left and none has
    // failed. Throws what the judging threw beyond a line's failures.
    JudgedLine Next();

  private:
    bool Take(JudgedBatch& batch);

    std::shared_ptr<const text::LineList> book_;
    std::size_t nextToAdd_;
    bool finished_ = false;
    // The batches taken and not yet asked for to their end, the one being
    // asked for first, and their storage once they have been.
    std::deque<JudgedBatch> taken_;
    std::vector<JudgedBatch> spare_;
    // The front batch's next row and its first report not yet handed out.
    std::size_t row_ = 0;
    std::size_t report_ = 0;
    // Last, so that its threads have stopped before the rest goes.
    ParallelJudge judging_;
};

}  // namespace velkoria
