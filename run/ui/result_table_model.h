#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace velkoria {

// The result grid's content, read straight from the result rows: a body row
// per record (the header placeholder is the grid's caption row), nine
// columns. A cell is cut from its row only when the grid asks for it, so a
// big address book costs its rows and nothing per cell.
class ResultTableModel : public QAbstractTableModel {
  public:
    explicit ResultTableModel(QObject* parent = nullptr);

    // The run's result list, the header placeholder first.
    void SetLines(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }
    // The cells of body row `row`, as SplitCommaText cuts its line.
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

    std::vector<std::string> lines_;
    // The fields of the row cut last: a row's cells are asked for together.
    mutable int cutRow_ = -1;
    mutable std::vector<std::string> cutFields_;
};

}  // namespace velkoria
