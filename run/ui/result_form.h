#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace velkoria {

class ResultTableModel;

// The result window: the rows of the last completed run in a grid coloured
// by verdict, an explanation behind each problem verdict, and the export of
// the rows to the desktop.
class TResultForm : public QWidget {
  public:
    explicit TResultForm(QWidget* parent = nullptr);
    ~TResultForm() override;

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

    QLabel* Label1;
    QTableView* StringGrid1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;

  protected:
    void setVisible(bool visible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateGrid();
    void CreateLinks();
    void CreateExportControls();
    void ConnectEvents();

    ResultTableModel* model_;
};

}  // namespace velkoria
