/*
 * Presents the result rows as a nine-column table and works out a cell's text, colour and tip when
 * a view asks for them. Corrections are held apart from the rows, by row number, and laid over
 * them in data(). FieldsOf keeps the cells of one row, and SetRows discards both that row and the
 * corrections along with the old rows. The methods that change a correction emit dataChanged, so
 * that views ask again.
 */
#include "run/ui/result_table_model.h"

#include <QColor>

#include "diagnosis/verdict.h"
#include "input/comma_text.h"
#include "run/code_suggestions.h"
#include "run/column_captions.h"
#include "run/result_row.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

constexpr int kColumnCount = static_cast<int>(kResultCellCount);

QString FromAnsi(const std::string& text) {
    return QString::fromStdU16String(text::FromAnsi(text));
}

const QColor kCorrectedGround(224, 244, 224);

}  // namespace

ResultTableModel::ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Qt needs each change bracketed by its begin and end calls, with the first and last row.
// Replacing 5 rows by 3 removes 0 to 4 and inserts 0 to 2; with no rows the last would be -1, so
// the pair is left out.
void ResultTableModel::SetRows(ResultRows rows) {
    // Rows go and come rather than the whole model being reset, so that the
    // column widths the user has set stay as they are.
    if (rowCount() > 0) {
        beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
        rows_ = ResultRows();
        cutRow_ = -1;
        endRemoveRows();
    }
    const auto count = static_cast<int>(rows.size());
    if (count > 0) {
        beginInsertRows(QModelIndex(), 0, count - 1);
    }
    rows_ = std::move(rows);
    // Corrections and the cut row go by row number, so they have to be dropped before
    // endInsertRows lets the views read the new rows.
    corrections_.Clear();
    cutRow_ = -1;
    if (count > 0) {
        endInsertRows();
    }
}

void ResultTableModel::Correct(int row, std::string_view code) {
    corrections_.Mark(static_cast<std::size_t>(row), code);
    RowChanged(row);
}

void ResultTableModel::UndoCorrection(int row) {
    corrections_.Undo(static_cast<std::size_t>(row));
    RowChanged(row);
}

std::size_t ResultTableModel::CorrectAll(
    const std::vector<std::pair<std::size_t, std::string>>& codes) {
    std::size_t marked = 0;
    for (const auto& [row, code] : codes) {
        // A row beyond the end is passed over, and so is one that already has a code: of two
        // entries for row 2, the first is marked and counted.
        if (row < rows_.size() && corrections_.CodeOf(row) == nullptr) {
            corrections_.Mark(row, code);
            ++marked;
        }
    }
    // One signal for them all: a hundred thousand rows' worth of signals
    // would cost more than repainting what is in view.
    if (marked > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    }
    return marked;
}

// The signal spans the whole row, since a correction changes the ground of all its cells and not
// just the code.
void ResultTableModel::RowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// Asking for the nine cells of row 7 in turn cuts its text once. The reference holds good only
// until another row is asked for, as that row is cut into the same vector; Fields hands out a copy
// instead.
const std::vector<std::string>& ResultTableModel::FieldsOf(int row) const {
    if (row != cutRow_) {
        SplitCommaText(rows_.Row(static_cast<std::size_t>(row)), cutFields_);
        cutRow_ = row;
    }
    return cutFields_;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const std::string* correction = corrections_.CodeOf(static_cast<std::size_t>(index.row()));
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole: {
            const std::vector<std::string>& fields = FieldsOf(index.row());
            if (column >= fields.size()) {
                return QString();
            }
            // The new code first: the column is narrow, and the book's
            // code is in the tip.
            if (correction != nullptr && column == kPostalCodeCell) {
                return QStringLiteral("→ ") + QString::fromStdString(DashedPostalCode(*correction));
            }
            return fields[column].empty() ? QStringLiteral(" ") : FromAnsi(fields[column]);
        }
        case Qt::BackgroundRole:
            return correction != nullptr ? QVariant(kCorrectedGround) : QVariant();
        case Qt::ToolTipRole:
            if (correction == nullptr) {
                return {};
            }
            return QStringLiteral("郵便番号「") + FromAnsi(FieldsOf(index.row())[kPostalCodeCell]) +
                   QStringLiteral("」を「") +
                   QString::fromStdString(DashedPostalCode(*correction)) +
                   QStringLiteral("」に修正します");
        case Qt::ForegroundRole: {
            // The verdict is the run's, so a corrected problem row keeps its crimson text on the
            // green ground.
            const Verdict verdict = rows_.VerdictOf(static_cast<std::size_t>(index.row()));
            if (verdict == Verdict::ConversionError || verdict == Verdict::Mismatch) {
                return QColor(220, 20, 60);
            }
            if (verdict == Verdict::OkExceptPart) {
                return QColor(128, 128, 128);
            }
            return {};
        }
        case Qt::TextAlignmentRole:
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The captions are indexed with section below, so its range is checked first.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return FromAnsi(ColumnCaptions()[static_cast<std::size_t>(section)]);
    }
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(Qt::AlignCenter);
    }
    return {};
}

}  // namespace velkoria
