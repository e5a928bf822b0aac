#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "diagnosis/postal_code_candidates.h"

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
class TCandidateForm;

// The result window: the rows of the last completed run in a grid coloured
// by verdict, an explanation behind each problem verdict, the export of the
// rows to the desktop, and the postal code candidates of a problem row from
// the grid's context menu.
class TResultForm : public QWidget {
  public:
    // The candidates of a result row, given its nine cells; throws
    // platform::Exception when they cannot be found.
    using CandidateSource =
        std::function<std::vector<PostalCodeCandidate>(const std::vector<std::string>& rowFields)>;

    explicit TResultForm(QWidget* parent = nullptr);
    ~TResultForm() override;

    // Where the context menu's candidates come from; without a source the
    // menu's item stays disabled.
    void SetCandidateSource(CandidateSource source) { candidateSource_ = std::move(source); }

    // Takes a completed run's result list (the header placeholder first),
    // and shows the window in front. A window that is already up and not
    // minimised keeps its size and place.
    void ShowResults(std::vector<std::string> resultLines);
    const std::vector<std::string>& ResultLines() const;
    ResultTableModel& Model() const { return *model_; }

    // The handlers of the window's events.
    void FormShow();
    void Label2MouseMove(QLabel* sender);
    void Label2MouseLeave(QLabel* sender);
    void Label2Click(QLabel* sender);
    void Button2Click();
    void ComboBox1Change();
    void Button1Click();
    // The grid's context menu for `cell` (the current cell when the keyboard
    // asked for it), at `globalPos`.
    void StringGrid1ContextPopup(const QModelIndex& cell, const QPoint& globalPos);
    void Candidates1Click();

    QLabel* Label1;
    QTableView* StringGrid1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QMenu* PopupMenu1;
    QAction* Candidates1;
    TCandidateForm* CandidateForm;

  protected:
    void setVisible(bool visible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateGrid();
    void CreateLinks();
    void CreateExportControls();
    void CreateCandidateMenu();
    void ConnectEvents();
    // Opens the context menu for a request of the grid's; false for any
    // other event.
    bool GridContextMenu(QObject* watched, QEvent* event);

    ResultTableModel* model_;
    CandidateSource candidateSource_;
    int popupRow_ = -1;  // the row the context menu was opened for
};

}  // namespace velkoria
