#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "diagnosis/postal_code_candidates.h"
#include "run/export_encoding.h"
#include "run/judged_book.h"
#include "run/result_rows.h"
#include "run/sure_corrections.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;

namespace velkoria {

class ResultTableModel;
class CandidatesDialog;
class VerdictBar;

// The result window: the rows of the last completed run in a grid coloured
// by verdict, with the run's counts and a bar of them above it, an
// explanation behind each problem verdict, the export of the rows to the
// desktop, the postal code candidates of a problem row from the grid's
// context menu, and a corrected copy of the book: rows corrected one by one
// from their candidates or all those with a sure one at once, saved beside
// the book. Its controls carry object names (resultGrid, summaryLabel,
// mismatchLink, exportChoiceComboBox, exportButton, correctAllButton,
// saveCopyButton, …).
class ResultWindow : public QWidget {
  public:
    // The candidates of a result row, given its nine cells; throws
    // platform::Exception when they cannot be found.
    using CandidateSource =
        std::function<std::vector<PostalCodeCandidate>(const std::vector<std::string>& rowFields)>;

    explicit ResultWindow(QWidget* parent = nullptr);
    ~ResultWindow() override;

    // The sure codes of a run's problem rows; throws platform::Exception when
    // they cannot be found.
    using SureCorrectionSource = std::function<SureCorrections(const ResultRows& rows)>;
    // Opens a saved corrected copy for a run of its own, with the columns of
    // the book it was made from.
    using CopyOpener = std::function<void(const std::string& path, const JudgedBook& book)>;

    // Where the context menu's candidates come from; without a source the
    // menu's item stays disabled.
    void SetCandidateSource(CandidateSource source) { candidateSource_ = std::move(source); }
    // Where "correct them all" finds its codes; without a source its button
    // stays disabled.
    void SetSureCorrectionSource(SureCorrectionSource source) {
        sureCorrectionSource_ = std::move(source);
    }
    // What the offer to judge a saved copy at once does; without an opener
    // it is not made.
    void SetCopyOpener(CopyOpener opener) { copyOpener_ = std::move(opener); }
    // The encoding of each export, asked for as the export starts; without a
    // source, code page 932.
    void SetExportEncodingSource(std::function<ExportEncoding()> source) {
        exportEncodingSource_ = std::move(source);
    }

    // Takes a completed run's rows, in place of those shown and without a
    // correction, and shows the window in front. A window that is already up
    // and not minimised keeps its size and place. A corrected copy is saved
    // from `book`; without its path none is offered.
    void ShowResults(ResultRows rows, JudgedBook book = {});
    const ResultRows& Results() const;
    ResultTableModel& Model() const { return *model_; }

  protected:
    void setVisible(bool visible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places and sizes the window for the primary screen.
    void PlaceOnScreen();
    // The explanation links: highlighted under the mouse, and a click tells
    // what the link's verdict means.
    void HighlightLink(QLabel* link);
    void DimLink(QLabel* link);
    void ExplainVerdict(QLabel* link);
    // "閉じる": the export choice goes back to "［未選択］" and the window closes.
    void CloseAndClearExportChoice();
    void ChooseExportRows();
    void Export();
    // The grid's context menu for `cell` (the current cell when the keyboard
    // asked for it), at `globalPos`.
    void ShowRowMenu(const QModelIndex& cell, const QPoint& globalPos);
    void ShowRowCandidates();
    void UndoPopupRowCorrection();
    // The corrected copy: a row's code chosen in the candidates dialog, every
    // row with a sure code, and the save.
    void CorrectRow(int row, const std::string& code);
    void UndoRowCorrection(int row);
    void CorrectAllSure();
    void SaveCorrectedCopy();
    // Whether a corrected copy of the rows shown can be saved at all.
    bool CopyPossible() const;
    // The counts, the bar and the buttons that depend on the corrections.
    void ShowSummary();
    void CreateGrid();
    void CreateLinks();
    void CreateExportControls();
    void CreateCandidateMenu();
    void CreateCorrectionControls();
    void ConnectEvents();
    // Opens the context menu for a request of the grid's; false for any
    // other event.
    bool GridContextMenu(QObject* watched, QEvent* event);

    QLabel* resultsLabel_;
    QLabel* summaryLabel_;
    VerdictBar* verdictBar_;
    QTableView* resultGrid_;
    // The explanations of 住所変換エラー！, 住所アンマッチ！ and 一部を除きＯＫ！.
    QLabel* conversionErrorLink_;
    QLabel* mismatchLink_;
    QLabel* partlyOkLink_;
    QGroupBox* exportGroup_;
    QComboBox* exportChoiceComboBox_;
    QPushButton* exportButton_;
    QGroupBox* correctionGroup_;
    QPushButton* correctAllButton_;
    QPushButton* saveCopyButton_;
    QPushButton* closeButton_;
    QMenu* rowMenu_;
    QAction* candidatesAction_;
    QAction* undoCorrectionAction_;
    CandidatesDialog* candidatesDialog_;

    ResultTableModel* model_;
    JudgedBook book_;
    CandidateSource candidateSource_;
    SureCorrectionSource sureCorrectionSource_;
    CopyOpener copyOpener_;
    std::function<ExportEncoding()> exportEncodingSource_;
    int popupRow_ = -1;  // the row the context menu was opened for
};

}  // namespace velkoria
