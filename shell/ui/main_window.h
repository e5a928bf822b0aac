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
// what, and starts, resets or abandons a diagnosis. Its controls carry
// object names (bookPathEdit, postalCodeComboBox, continueAction, …) by
// which tests and the window pictures find them.
class MainWindow : public QMainWindow, public RunOwner {
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The file's first line holds column names ("先頭行に列名が入った…" ticked).
    bool HeaderOption() const;
    // The folder of the running program, without a trailing separator.
    const std::string& ProgramFolder() const { return programFolder_; }
    // Which column holds what, as the user has chosen so far.
    const ColumnMapping& Mapping() const { return mapping_; }
    // The lines and the first record's fields of the file last read.
    const AddressBook& Book() const { return book_; }

    // The window Continue hands the run to; nothing is shown without one.
    void SetProgressWindow(ProgressWindow* window) { progressWindow_ = window; }
    // What Options shows, modally; nothing without it.
    void SetOptionsDialog(std::function<void()> show) { showOptionsDialog_ = std::move(show); }
    // What the Help menu's items do: open the manual, check for a new
    // edition, show the about box. Each item is usable once it has its action.
    void SetHelpActions(std::function<void()> manual, std::function<void()> latestEdition,
                        std::function<void()> about);
    // The Help menu's item that checks for a new edition, which is off while
    // the check runs.
    void SetLatestEditionEnabled(bool enabled);

    // Names the address book in the path box, as if the user had typed it:
    // a file dropped on the window or opened with the program from the desktop.
    void NameAddressBook(const QString& path);
    // Names the address book at `path` (bytes) and chooses its columns and
    // the header option as `mapping` and `headerOption` say, as the user
    // would one after the other; then asks to start the run. A column the
    // book lacks stays unchosen.
    void JudgeWithColumns(const std::string& path, const ColumnMapping& mapping, bool headerOption);

    // What a run asks of the window that started it.
    void StepAside(bool aside) override;
    void ResetAfterFormatError() override { Reset(); }
    void CloseAfterFailure() override { close(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // A check box that switches an optional column on, with its list and
    // its entry of the mapping.
    struct OptionalColumn {
        QCheckBox* checkBox;
        ColumnComboBox* comboBox;
        std::size_t entry;
    };

    void CreateControls();
    void CreateActions();
    void CreateMenu();
    void ConnectEvents();

    // The path box's text changed, by the user or the program: reads the
    // file it names, if it names an address book, and lists its columns.
    void ReadNamedBook();
    void LeavePathBox();
    void LeaveBrowseButton();
    void Browse();
    void ListColumns();
    // One tick of the opening hint's blinking.
    void BlinkHint();
    void ToggleHeaderOption();
    void ToggleColumn(QCheckBox* checkBox);
    void ChooseColumn(ColumnComboBox* comboBox);
    void StartRun();
    void Reset();
    void StartNew();
    void Exit();
    void ShowOptions();

    void SwitchFileControls(bool on);
    // Unticks and disables the box, and leaves its list reset, grey and off.
    void SwitchOffColumn(const OptionalColumn& column);
    void ResetForPathChange();
    void ResetForHeaderOption();
    bool RefuseDuplicate(ColumnComboBox* chosen);
    void FollowChoice(ColumnComboBox* chosen);
    // The chain of optional columns the box or list belongs to: the name
    // and the second name, or the four address parts.
    std::vector<OptionalColumn> ChainOf(const QObject* member) const;
    // The seven lists in the order of the mapping's entries.
    std::array<ColumnComboBox*, ColumnMapping::kEntryCount> ColumnLists() const;
    std::size_t EntryOf(const ColumnComboBox* list) const;

    std::string programFolder_;
    ColumnMapping mapping_;
    // Set while the window clears the path box itself, so that this change
    // is not taken for the user's.
    bool suppressPathChange_ = false;
    AddressBook book_;

    QToolBar* toolBar_;
    QToolButton* continueButton_;
    QToolButton* resetButton_;
    // "まず最初に、…", which blinks a few times after the window opens.
    QLabel* openingHint_;
    QLabel* pathLabel_;
    QLineEdit* bookPathEdit_;
    QPushButton* browseButton_;
    QCheckBox* headerOptionCheckBox_;
    QGroupBox* columnsGroup_;
    OptionalColumn name_;
    OptionalColumn secondName_;
    QLabel* postalCodeLabel_;
    ColumnComboBox* postalCodeComboBox_;
    // 住所, 住所（２）, 住所（３）, 住所（４）: each opens once the one
    // before it has a column.
    std::array<OptionalColumn, 4> addressParts_;
    QTimer* blinkTimer_;
    platform::OpenFileDialog bookDialog_;

    QAction* continueAction_;
    QAction* resetAction_;
    QAction* newAction_;
    QAction* exitAction_;
    QAction* optionsAction_;
    // The Help menu's items; disabled until their actions are set.
    QAction* manualAction_;
    QAction* latestEditionAction_;
    QAction* aboutAction_;

    ProgressWindow* progressWindow_ = nullptr;
    std::function<void()> showOptionsDialog_;
    std::function<void()> openManual_;
    std::function<void()> checkLatestEdition_;
    std::function<void()> showAbout_;
    int blinkTicks_ = 0;
};

}  // namespace velkoria
