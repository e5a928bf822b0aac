// The main window's column choices: the header option, the check boxes that
// switch optional columns on, and the lists with their duplicate test and
// the chains by which one choice opens the next.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <array>

#include "input/column_mapping.h"
#include "input/ui/column_combo_box.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "platform/ui/window_handle.h"
#include "shell/ui/main_window.h"

namespace velkoria {

// Works the window in the order a user has to: path, header option, then the lists. setChecked
// emits no clicked signal and setCurrentIndex no activated one, so ToggleHeaderOption,
// ToggleColumn and ChooseColumn are called by hand after them.
void MainWindow::JudgeWithColumns(const std::string& path, const ColumnMapping& mapping,
                                  bool headerOption) {
    // Read afresh even when the box names this file already: it is new.
    bookPathEdit_->clear();
    NameAddressBook(QString::fromStdU16String(platform::PathText(path)));
    show();
    raise();
    activateWindow();
    // SwitchFileControls turns this box on once the file has been read and its columns listed, so
    // a box still off means there is nothing to choose from.
    if (!headerOptionCheckBox_->isEnabled()) {
        return;
    }
    // The header option comes before the columns, since toggling it empties the mapping and fills
    // the lists anew.
    if (headerOption) {
        headerOptionCheckBox_->setChecked(true);
        ToggleHeaderOption();
    }
    const auto choose = [&](ColumnComboBox* list, std::int32_t column) {
        // Item 0 is the unchosen one, so a book of four columns has a count of 5 and takes 1 to 4;
        // a column 5 is passed over.
        if (column > 0 && column < list->count() && list->isEnabled()) {
            list->setCurrentIndex(column);
            ChooseColumn(list);
        }
    };
    const auto chooseOptional = [&](const OptionalColumn& part, std::int32_t column) {
        // A part whose predecessor got no column still has its box off and is skipped: a mapping
        // with the first and third address parts but no second one sets the first alone.
        if (column > 0 && part.checkBox->isEnabled()) {
            part.checkBox->setChecked(true);
            ToggleColumn(part.checkBox);
            choose(part.comboBox, column);
        }
    };
    chooseOptional(name_, mapping.nameColumn);
    chooseOptional(secondName_, mapping.name2Column);
    choose(postalCodeComboBox_, mapping.postalCodeColumn);
    for (std::size_t part = 0; part < addressParts_.size(); ++part) {
        chooseOptional(addressParts_[part], mapping.Entry(3 + part));
    }
    if (continueAction_->isEnabled()) {
        StartRun();
    }
}

void MainWindow::ToggleHeaderOption() {
    ResetForHeaderOption();
    ListColumns();
}

// Leaves the ticks as they are: the name and first address lists stay open if ticked, while the
// later parts are shut until FollowChoice sees a column chosen before them.
void MainWindow::ResetForHeaderOption() {
    mapping_ = {};
    continueAction_->setEnabled(false);
    name_.comboBox->ResetList();
    secondName_.checkBox->setEnabled(false);
    secondName_.comboBox->ResetList();
    secondName_.comboBox->SetNormal(false);
    postalCodeComboBox_->ResetList();
    addressParts_[0].comboBox->ResetList();
    for (auto part = addressParts_.begin() + 1; part != addressParts_.end(); ++part) {
        part->checkBox->setEnabled(false);
        part->comboBox->ResetList();
        part->comboBox->SetNormal(false);
    }
}

// The result is a copy, but its pointers name the window's own controls. The postal code belongs
// to no chain and gets an empty vector.
std::vector<MainWindow::OptionalColumn> MainWindow::ChainOf(const QObject* member) const {
    const std::vector<OptionalColumn> names{name_, secondName_};
    const std::vector<OptionalColumn> addresses(addressParts_.begin(), addressParts_.end());
    for (const std::vector<OptionalColumn>* chain : {&names, &addresses}) {
        for (const OptionalColumn& column : *chain) {
            if (column.checkBox == member || column.comboBox == member) {
                return *chain;
            }
        }
    }
    return {};
}

std::array<ColumnComboBox*, ColumnMapping::kEntryCount> MainWindow::ColumnLists() const {
    return {name_.comboBox,
            secondName_.comboBox,
            postalCodeComboBox_,
            addressParts_[0].comboBox,
            addressParts_[1].comboBox,
            addressParts_[2].comboBox,
            addressParts_[3].comboBox};
}

// A list outside the seven would give kEntryCount, one past the last entry, so callers must pass
// one of the window's own column lists.
std::size_t MainWindow::EntryOf(const ColumnComboBox* list) const {
    const auto lists = ColumnLists();
    return static_cast<std::size_t>(std::find(lists.begin(), lists.end(), list) - lists.begin());
}

void MainWindow::ToggleColumn(QCheckBox* checkBox) {
    const std::vector<OptionalColumn> chain = ChainOf(checkBox);
    const auto changed =
        std::find_if(chain.begin(), chain.end(),
                     [checkBox](const OptionalColumn& c) { return c.checkBox == checkBox; });
    if (changed == chain.end()) {
        return;
    }
    if (checkBox->isChecked()) {
        changed->comboBox->SetNormal(true);
        return;
    }
    // Every later part of the chain goes with it.
    for (auto column = changed; column != chain.end(); ++column) {
        // Unticking the second address part turns 0,0,0,1,2,3,4 into 0,0,0,1,0,0,0; its own box
        // stays enabled so that it can be ticked again.
        mapping_.Entry(column->entry) = 0;
        if (column != changed) {
            column->checkBox->setChecked(false);
            column->checkBox->setEnabled(false);
        }
        column->comboBox->setCurrentIndex(0);
        column->comboBox->SetNormal(false);
    }
}

void MainWindow::ChooseColumn(ColumnComboBox* comboBox) {
    // A refused choice leaves the entry alone, and the list is back at the old index when
    // FollowChoice reads it, so the chain and Continue match what is shown.
    if (!RefuseDuplicate(comboBox)) {
        mapping_.Entry(EntryOf(comboBox)) = comboBox->currentIndex();
    }
    FollowChoice(comboBox);
}

bool MainWindow::RefuseDuplicate(ColumnComboBox* chosen) {
    if (chosen->currentIndex() == 0) {
        return false;
    }
    for (const ColumnComboBox* other : ColumnLists()) {
        // Comparing labels catches both kinds of duplicate, since a column bears the same label in
        // each list; the indices then decide which message is shown.
        if (other == chosen || other->currentIndex() == 0 ||
            other->currentText() != chosen->currentText()) {
            continue;
        }
        platform::ShowError(
            platform::ui::HandleOf(this),
            other->currentIndex() == chosen->currentIndex()
                ? kColumnAlreadyChosenMessage
                : u"選択した列名は、既に設定済みの列で使われています！処理を中止して元の状態に戻し"
                  u"ます。\n\n※CSVファイル内に同一の列名が存在し、それぞれの列名を選択した事が原"
                  u"因です。");
        // The mapping still holds the choice from before, because ChooseColumn writes the entry
        // only after this test has passed.
        chosen->setCurrentIndex(mapping_.Entry(EntryOf(chosen)));
        return true;
    }
    return false;
}

void MainWindow::FollowChoice(ColumnComboBox* chosen) {
    const bool columnChosen = chosen->currentIndex() != 0;
    if (chosen == postalCodeComboBox_) {
        continueAction_->setEnabled(columnChosen);
        return;
    }
    const std::vector<OptionalColumn> chain = ChainOf(chosen);
    auto next = std::find_if(chain.begin(), chain.end(),
                             [chosen](const OptionalColumn& c) { return c.comboBox == chosen; });
    if (next == chain.end() || ++next == chain.end()) {
        return;
    }
    // Only the next part opens; those after it wait for its own choice. A tick kept from earlier
    // opens its list at once, with nothing chosen.
    if (columnChosen) {
        next->checkBox->setEnabled(true);
        if (next->checkBox->isChecked()) {
            next->comboBox->SetNormal(true);
        }
        return;
    }
    // The later parts wait for this one again; their ticks stay.
    for (auto column = next; column != chain.end(); ++column) {
        column->checkBox->setEnabled(false);
        column->comboBox->setCurrentIndex(0);
        column->comboBox->SetNormal(false);
        mapping_.Entry(column->entry) = 0;
    }
}

}  // namespace velkoria
