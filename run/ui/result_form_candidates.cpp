// The result window's postal code candidates: the grid's context menu and
// the dialog it opens for a problem row.
#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

#include "platform/exception_report.h"
#include "platform/guarded_run.h"
#include "platform/ui/window_handle.h"
#include "run/export_text.h"
#include "run/result_row.h"
#include "run/ui/candidate_form.h"
#include "run/ui/result_form.h"
#include "run/ui/result_table_model.h"

namespace velkoria {

// Needs StringGrid1, so CreateGrid has to run first. The dialog is created once here and used
// again for each request.
void TResultForm::CreateCandidateMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Candidates1 = PopupMenu1->addAction(QStringLiteral("郵便番号の候補を表示(&S)..."));
    Candidates1->setObjectName(QStringLiteral("Candidates1"));
    connect(Candidates1, &QAction::triggered, this,
            platform::Guarded([this] { Candidates1Click(); }));
    CandidateForm = new TCandidateForm(this);
    CandidateForm->setObjectName(QStringLiteral("CandidateForm"));
    // A click of the right button reaches the grid's viewport, the menu key
    // the grid itself.
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
}

// Turns a request into a cell and a screen point for StringGrid1ContextPopup. Returning true keeps
// the request from going on to the grid.
bool TResultForm::GridContextMenu(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu ||
        (watched != StringGrid1 && watched != StringGrid1->viewport())) {
        return false;
    }
    const auto* request = static_cast<QContextMenuEvent*>(event);
    QModelIndex cell = StringGrid1->currentIndex();
    QPoint at;
    // indexAt counts from the viewport's corner, so only a mouse request seen on the viewport may
    // use it. A click below the last row gives an invalid index, and the menu then opens with its
    // item disabled.
    if (request->reason() == QContextMenuEvent::Mouse && watched == StringGrid1->viewport()) {
        cell = StringGrid1->indexAt(request->pos());
        at = request->globalPos();
        // The cell clicked becomes the current one; a selection it lies in stays.
        if (cell.isValid()) {
            QItemSelectionModel* selection = StringGrid1->selectionModel();
            selection->setCurrentIndex(cell, selection->isSelected(cell)
                                                 ? QItemSelectionModel::NoUpdate
                                                 : QItemSelectionModel::ClearAndSelect);
        }
    } else {
        // The menu opens at the lower left corner of the current cell, or at the viewport's corner
        // when there is none.
        at = StringGrid1->viewport()->mapToGlobal(
            cell.isValid() ? StringGrid1->visualRect(cell).bottomLeft() : QPoint(0, 0));
    }
    platform::RunGuarded([this, cell, at] { StringGrid1ContextPopup(cell, at); });
    return true;
}

void TResultForm::StringGrid1ContextPopup(const QModelIndex& cell, const QPoint& globalPos) {
    // popup() returns at once, so the row is kept in popupRow_ for Candidates1Click, which runs
    // later and gets no cell passed to it.
    popupRow_ = cell.isValid() ? cell.row() : -1;
    bool problem = false;
    if (popupRow_ >= 0) {
        const std::vector<std::string> fields = model_->Fields(popupRow_);
        // The size check comes first because the index would otherwise run past the end of a row
        // cut into too few cells; such a row leaves the item disabled.
        problem = fields.size() > kVerdictCell &&
                  ExportIncludes(ExportChoice::ConversionErrorOrMismatch, fields[kVerdictCell]);
    }
    Candidates1->setEnabled(problem && candidateSource_ != nullptr);
    PopupMenu1->popup(globalPos);
}

void TResultForm::Candidates1Click() {
    // The rows may have been replaced while the menu was open: row 40 remembered from a longer
    // list is refused when only 10 are left.
    if (popupRow_ < 0 || popupRow_ >= model_->rowCount() || !candidateSource_) {
        return;
    }
    const std::vector<std::string> fields = model_->Fields(popupRow_);
    std::vector<PostalCodeCandidate> candidates;
    try {
        candidates = candidateSource_(fields);
    } catch (const platform::Exception& failure) {
        platform::ReportException(platform::ui::HandleOf(this), failure,
                                  platform::ReportEnding::AbortOperation);
        return;
    }
    CandidateForm->ShowCandidates(fields, candidates);
}

}  // namespace velkoria
