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
#include "run/ui/candidates_dialog.h"
#include "run/ui/result_table_model.h"
#include "run/ui/result_window.h"

namespace velkoria {

// Needs resultGrid_, so CreateGrid must have run. The menu and the dialog are made once and
// reused; what they show is set each time they open.
void ResultWindow::CreateCandidateMenu() {
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("rowMenu"));
    candidatesAction_ = rowMenu_->addAction(QStringLiteral("郵便番号の候補を表示(&S)..."));
    candidatesAction_->setObjectName(QStringLiteral("candidatesAction"));
    connect(candidatesAction_, &QAction::triggered, this,
            platform::Guarded([this] { ShowRowCandidates(); }));
    undoCorrectionAction_ = rowMenu_->addAction(QStringLiteral("修正を取り消す(&U)"));
    undoCorrectionAction_->setObjectName(QStringLiteral("undoCorrectionAction"));
    connect(undoCorrectionAction_, &QAction::triggered, this,
            platform::Guarded([this] { UndoPopupRowCorrection(); }));
    candidatesDialog_ = new CandidatesDialog(this);
    candidatesDialog_->setObjectName(QStringLiteral("candidatesDialog"));
    // A click of the right button reaches the grid's viewport, the menu key
    // the grid itself.
    resultGrid_->installEventFilter(this);
    resultGrid_->viewport()->installEventFilter(this);
}

// Works out the cell and the screen position, then opens the menu. Returns true even when no cell
// was hit, so the request goes no further and the menu appears with its two items disabled.
bool ResultWindow::GridContextMenu(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu ||
        (watched != resultGrid_ && watched != resultGrid_->viewport())) {
        return false;
    }
    const auto* request = static_cast<QContextMenuEvent*>(event);
    QModelIndex cell = resultGrid_->currentIndex();
    QPoint at;
    if (request->reason() == QContextMenuEvent::Mouse && watched == resultGrid_->viewport()) {
        cell = resultGrid_->indexAt(request->pos());
        at = request->globalPos();
        // The cell clicked becomes the current one; a selection it lies in stays.
        if (cell.isValid()) {
            QItemSelectionModel* selection = resultGrid_->selectionModel();
            selection->setCurrentIndex(cell, selection->isSelected(cell)
                                                 ? QItemSelectionModel::NoUpdate
                                                 : QItemSelectionModel::ClearAndSelect);
        }
    } else {
        // visualRect gives viewport coordinates, so the viewport does the mapping. The menu opens
        // under the current cell, or at the viewport's top left corner when there is none.
        at = resultGrid_->viewport()->mapToGlobal(
            cell.isValid() ? resultGrid_->visualRect(cell).bottomLeft() : QPoint(0, 0));
    }
    platform::RunGuarded([this, cell, at] { ShowRowMenu(cell, at); });
    return true;
}

// Stores the row in popupRow_ because popup() returns at once: the chosen item's handler runs
// later and has no other way to know the row.
void ResultWindow::ShowRowMenu(const QModelIndex& cell, const QPoint& globalPos) {
    popupRow_ = cell.isValid() ? cell.row() : -1;
    bool problem = false;
    // Checked before the cast, as -1 would turn into a huge unsigned row number.
    if (popupRow_ >= 0) {
        problem = ExportIncludes(ExportChoice::ConversionErrorOrMismatch,
                                 model_->Rows().VerdictOf(static_cast<std::size_t>(popupRow_)));
    }
    candidatesAction_->setEnabled(problem && candidateSource_ != nullptr);
    // CodeOf gives a null pointer for a row without a correction, so there is nothing to take
    // back.
    undoCorrectionAction_->setEnabled(
        popupRow_ >= 0 &&
        model_->Corrections().CodeOf(static_cast<std::size_t>(popupRow_)) != nullptr);
    rowMenu_->popup(globalPos);
}

void ResultWindow::ShowRowCandidates() {
    // The rows may have been replaced while the menu was open, so the row is checked again: row 7
    // is out of range once a run of 5 rows is shown.
    if (popupRow_ < 0 || popupRow_ >= model_->rowCount() || !candidateSource_) {
        return;
    }
    const std::vector<std::string> fields = model_->Fields(popupRow_);
    std::vector<PostalCodeCandidate> candidates;
    try {
        candidates = candidateSource_(fields);
    } catch (const platform::Exception& failure) {
        // A failed search is reported and ends here, before the dialog is touched.
        platform::ReportException(platform::ui::HandleOf(this), failure,
                                  platform::ReportEnding::AbortOperation);
        return;
    }
    // The callbacks keep their own copy of the row, since the next context menu overwrites
    // popupRow_. A dialog opened for row 2 goes on correcting row 2.
    const int row = popupRow_;
    CandidatesDialog::Correct correct;
    CandidatesDialog::Undo undo;
    // A row can be corrected only where a copy can be saved.
    if (CopyPossible()) {
        correct = [this, row](const std::string& code) { CorrectRow(row, code); };
        undo = [this, row] { UndoRowCorrection(row); };
    }
    // Without a possible copy both callbacks are passed empty. The pointer to the row's present
    // code is null when it has no correction.
    candidatesDialog_->ShowCandidates(fields, candidates,
                                      model_->Corrections().CodeOf(static_cast<std::size_t>(row)),
                                      std::move(correct), std::move(undo));
}

void ResultWindow::UndoPopupRowCorrection() {
    // The same check as for the candidates: the rows may have changed since the menu opened.
    if (popupRow_ >= 0 && popupRow_ < model_->rowCount()) {
        UndoRowCorrection(popupRow_);
    }
}

}  // namespace velkoria
