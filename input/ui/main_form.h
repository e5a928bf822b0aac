#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "input/address_book.h"
#include "input/column_mapping.h"
#include "platform/open_file_dialog.h"
#include "run/ui/progress_window.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;

namespace velkoria {

class ColumnComboBox;

// The main window: the user names the address book, says which columns hold
// what, and starts, resets or abandons a diagnosis.
class TMainForm : public QMainWindow, public RunOwner {
  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The file's first line holds column names ("先頭行に列名が入った…" ticked).
    bool HeaderOption() const;

    // The window Continue hands the run to; nothing is shown without one.
    void SetProgressWindow(ProgressWindow* window) { progressWindow_ = window; }
    // What Options shows, modally; nothing without it.
    void SetOptionsDialog(std::function<void()> show) { showOptionsDialog_ = std::move(show); }
    // What the Help menu's items do: open the manual, check for a new
    // edition, show the about box. Each item is usable once it has its action.
    void SetHelpActions(std::function<void()> manual, std::function<void()> latestEdition,
                        std::function<void()> about);

    // Names the address book in the path box, as if the user had typed it:
    // a file dropped on the window or opened with the program from the desktop.
    void NameAddressBook(const QString& path);

    // What a run asks of the window that started it.
    void StepAside(bool aside) override;
    void ResetAfterFormatError() override { Reset1Execute(); }
    void CloseAfterFailure() override { close(); }

    // The handlers of the window's events.
    void Edit1Change();
    void Edit1Exit();
    void Button1Click();
    void Button1Exit();
    void ListColumns();
    void Timer1Timer();
    void CheckBox1Click();
    void CheckBox2Click(QCheckBox* sender);
    void ComboBox1Change(ColumnComboBox* sender);
    void ComboBox3Change();
    void Continue1Execute();
    void Reset1Execute();
    void New1Click();
    void Exit1Click();
    void OptionClick();

    // The folder of the running program, without a trailing separator.
    std::string ProgramFolder;
    ColumnMapping Mapping;
    // Set while the window clears the path box itself, so that this change
    // is not taken for the user's.
    int SuppressPathChange = 0;
    // RecordLines and FirstRecordFields of the file last read.
    AddressBook Book;

    QToolBar* ToolBar1;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    QGroupBox* GroupBox1;
    QCheckBox* CheckBox2;
    ColumnComboBox* ComboBox1;
    QCheckBox* CheckBox3;
    ColumnComboBox* ComboBox2;
    QLabel* Label3;
    ColumnComboBox* ComboBox3;
    QCheckBox* CheckBox4;
    ColumnComboBox* ComboBox4;
    QCheckBox* CheckBox5;
    ColumnComboBox* ComboBox5;
    QCheckBox* CheckBox6;
    ColumnComboBox* ComboBox6;
    QCheckBox* CheckBox7;
    ColumnComboBox* ComboBox7;
    QTimer* Timer1;
    platform::OpenFileDialog OpenDialog1;

    QAction* Continue1;
    QAction* Reset1;
    QAction* New1;
    QAction* Exit1;
    QAction* Option1;
    // The Help menu's items; disabled until their actions are set.
    QAction* Manual1;
    QAction* LatestEdition1;
    QAction* About1;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // A check box that switches an optional column on, with its list and
    // its entry of the mapping.
    struct OptionalColumn {
        QCheckBox* box;
        ColumnComboBox* list;
        int entry;
    };

    void CreateControls();
    void CreateActions();
    void CreateMenu();
    void ConnectEvents();

    void SwitchFileControls(bool on);
    // Unticks and disables the box, and leaves its list reset, grey and off.
    void SwitchOffColumn(QCheckBox* box, ColumnComboBox* list);
    void ResetForPathChange();
    void ResetForHeaderOption();
    bool RefuseDuplicate(ColumnComboBox* chosen);
    void FollowChoice(ColumnComboBox* chosen);
    std::vector<OptionalColumn> ChainOf(const QObject* member) const;
    // The seven lists in the order of the mapping's entries.
    std::array<ColumnComboBox*, ColumnMapping::kEntryCount> ColumnLists() const;
    int EntryOf(const ColumnComboBox* list) const;

    ProgressWindow* progressWindow_ = nullptr;
    std::function<void()> showOptionsDialog_;
    std::function<void()> openManual_;
    std::function<void()> checkLatestEdition_;
    std::function<void()> showAbout_;
    int blinkTicks_ = 0;
};

}  // namespace velkoria
