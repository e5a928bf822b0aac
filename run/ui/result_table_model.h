#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "run/result_rows.h"

namespace velkoria {

// The result grid's content, read straight from the result rows: a row per
// record, nine columns. A row's text is made and cut into cells only when
// the grid asks for one of them, so a big address book costs its rows and
// nothing per cell.
class ResultTableModel : public QAbstractTableModel {
  public:
    explicit ResultTableModel(QObject* parent = nullptr);

    // The rows of a run, in place of those shown.
    void SetRows(ResultRows rows);
    const ResultRows& Rows() const { return rows_; }
    // The cells of row `row`, as SplitCommaText cuts its text.
    std::vector<std::string> Fields(int row) const { return FieldsOf(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The cell's text, an empty field as a single space; its colour by the
    // row's verdict: crimson for the conversion error and the mismatch, grey
    // for "all but a part", the default for the rest.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column captions, centred.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    const std::vector<std::string>& FieldsOf(int row) const;

    ResultRows rows_;
    // The fields of the row cut last: a row's cells are asked for together.
    mutable int cutRow_ = -1;
    mutable std::vector<std::string> cutFields_;
};

}  // namespace velkoria
