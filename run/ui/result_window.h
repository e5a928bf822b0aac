#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "diagnosis/postal_code_candidates.h"
#include "run/export_encoding.h"
#include "run/result_rows.h"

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

// The result window: the rows of the last completed run in a grid coloured
// by verdict, an explanation behind each problem verdict, the export of the
// rows to the desktop, and the postal code candidates of a problem row from
// the grid's context menu. Its controls carry object names (resultGrid,
// mismatchLink, exportChoiceComboBox, exportButton, …).
class ResultWindow : public QWidget {
  public:
    // The candidates of a result row, given its nine cells; throws
    // platform::Exception when they cannot be found.
    using CandidateSource =
        std::function<std::vector<PostalCodeCandidate>(const std::vector<std::string>& rowFields)>;

    explicit ResultWindow(QWidget* parent = nullptr);
    ~ResultWindow() override;

    // Where the context menu's candidates come from; without a source the
    // menu's item stays disabled.
    void SetCandidateSource(CandidateSource source) { candidateSource_ = std::move(source); }
    // The encoding of each export, asked for as the export starts; without a
    // source, code page 932.
    void SetExportEncodingSource(std::function<ExportEncoding()> source) {
        exportEncodingSource_ = std::move(source);
    }

    // Takes a completed run's rows, in place of those shown, and shows the
    // window in front. A window that is already up and not minimised keeps
    // its size and place.
    void ShowResults(ResultRows rows);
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
    void CreateGrid();
    void CreateLinks();
    void CreateExportControls();
    void CreateCandidateMenu();
    void ConnectEvents();
    // Opens the context menu for a request of the grid's; false for any
    // other event.
    bool GridContextMenu(QObject* watched, QEvent* event);

    QLabel* resultsLabel_;
    QTableView* resultGrid_;
    // The explanations of 住所変換エラー！, 住所アンマッチ！ and 一部を除きＯＫ！.
    QLabel* conversionErrorLink_;
    QLabel* mismatchLink_;
    QLabel* partlyOkLink_;
    QGroupBox* exportGroup_;
    QComboBox* exportChoiceComboBox_;
    QPushButton* exportButton_;
    QPushButton* closeButton_;
    QMenu* rowMenu_;
    QAction* candidatesAction_;
    CandidatesDialog* candidatesDialog_;

    ResultTableModel* model_;
    CandidateSource candidateSource_;
    std::function<ExportEncoding()> exportEncodingSource_;
    int popupRow_ = -1;  // the row the context menu was opened for
};

}  // namespace velkoria
