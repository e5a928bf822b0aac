#pragma once

#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/result_rows.h"
#include "run/row_corrections.h"

namespace velkoria {

// The result grid's content, read straight from the result rows: a row per
// record, nine columns. A row's text is made and cut into cells only when
// the grid asks for one of them, so a big address book costs its rows and
// nothing per cell. A row the user has corrected shows its new code and a
// pale green ground; its cells are otherwise the run's, as
// the export writes them.
class ResultTableModel : public QAbstractTableModel {
  public:
    explicit ResultTableModel(QObject* parent = nullptr);

    // The rows of a run, in place of those shown; no row is corrected.
    void SetRows(ResultRows rows);
    const ResultRows& Rows() const { return rows_; }
    // The cells of row `row`, as SplitCommaText cuts its text.
    std::vector<std::string> Fields(int row) const { return FieldsOf(row); }

    const RowCorrections& Corrections() const { return corrections_; }
    // Row `row` takes `code` (seven digits) in the corrected copy.
    void Correct(int row, std::string_view code);
    void UndoCorrection(int row);
    // Each row named takes its code, unless the user has corrected it
    // already; how many rows that marked.
    std::size_t CorrectAll(const std::vector<std::pair<std::size_t, std::string>>& codes);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The cell's text, an empty field as a single space; its colour by the
    // row's verdict: crimson for the conversion error and the mismatch, grey
    // for "all but a part", the default for the rest. A corrected row: its
    // code cell as "→ NNN-NNNN", a tip with the book's code and the new one,
    // and the pale green ground.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column captions, centred.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    const std::vector<std::string>& FieldsOf(int row) const;

    void RowChanged(int row);

    ResultRows rows_;
    RowCorrections corrections_;
    // The fields of the row cut last: a row's cells are asked for together.
    mutable int cutRow_ = -1;
    mutable std::vector<std::string> cutFields_;
};

}  // namespace velkoria
