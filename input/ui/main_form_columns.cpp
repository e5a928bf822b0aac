// The main window's column choices: the header option, the check boxes that
// switch optional columns on, and the lists with their duplicate test and
// the chains by which one choice opens the next.
#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <array>

#include "input/column_mapping.h"
#include "input/ui/column_combo_box.h"
#include "input/ui/main_form.h"
#include "platform/message_box.h"
#include "platform/ui/window_handle.h"

namespace velkoria {

// Builds the new labels from the Book already in memory, so the file is not read again. The reset
// has to come first, because ListColumns only appends: without it each column would stand in the
// lists twice.
void TMainForm::CheckBox1Click() {
    ResetForHeaderOption();
    ListColumns();
}

// Drops the choices but leaves the ticks. The first list of each chain stays as usable as its box
// made it, while the later boxes go off until the part before them is chosen again. FollowChoice
// then finds the old tick and reopens the list without another click.
void TMainForm::ResetForHeaderOption() {
    Mapping = {};
    Continue1->setEnabled(false);
    ComboBox1->ResetList();
    CheckBox3->setEnabled(false);
    ComboBox2->ResetList();
    ComboBox2->SetNormal(false);
    ComboBox3->ResetList();
    ComboBox4->ResetList();
    for (auto [box, list] : {std::pair{CheckBox5, ComboBox5}, std::pair{CheckBox6, ComboBox6},
                             std::pair{CheckBox7, ComboBox7}}) {
        box->setEnabled(false);
        list->ResetList();
        list->SetNormal(false);
    }
}

// Returns a copy of the whole chain that a box or a list belongs to. The entry numbers leave out
// 2, which is ComboBox3: it belongs to no chain, so it gets an empty result and the callers'
// searches end at once.
std::vector<TMainForm::OptionalColumn> TMainForm::ChainOf(const QObject* member) const {
    const std::vector<OptionalColumn> names{{CheckBox2, ComboBox1, 0}, {CheckBox3, ComboBox2, 1}};
    const std::vector<OptionalColumn> addresses{{CheckBox4, ComboBox4, 3},
                                                {CheckBox5, ComboBox5, 4},
                                                {CheckBox6, ComboBox6, 5},
                                                {CheckBox7, ComboBox7, 6}};
    for (const std::vector<OptionalColumn>* chain : {&names, &addresses}) {
        for (const OptionalColumn& column : *chain) {
            if (column.box == member || column.list == member) {
                return *chain;
            }
        }
    }
    return {};
}

std::array<ColumnComboBox*, ColumnMapping::kEntryCount> TMainForm::ColumnLists() const {
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7};
}

// Expects one of the seven lists; any other pointer would give kEntryCount, which is no valid
// entry.
int TMainForm::EntryOf(const ColumnComboBox* list) const {
    const auto lists = ColumnLists();
    return static_cast<int>(std::find(lists.begin(), lists.end(), list) - lists.begin());
}

void TMainForm::CheckBox2Click(QCheckBox* sender) {
    const std::vector<OptionalColumn> chain = ChainOf(sender);
    const auto changed = std::find_if(
        chain.begin(), chain.end(), [sender](const OptionalColumn& c) { return c.box == sender; });
    if (changed == chain.end()) {
        return;
    }
    // Ticking only opens the list. The entry stays 0 until the user picks a column.
    if (sender->isChecked()) {
        changed->list->SetNormal(true);
        return;
    }
    // Every later part of the chain goes with it.
    for (auto column = changed; column != chain.end(); ++column) {
        // With entries 3 to 6 holding 1,2,3,4, unticking CheckBox5 leaves 1,0,0,0. The clicked box
        // itself stays enabled, so that it can be ticked again.
        Mapping.Entry(column->entry) = 0;
        if (column != changed) {
            column->box->setChecked(false);
            column->box->setEnabled(false);
        }
        column->list->setCurrentIndex(0);
        column->list->SetNormal(false);
    }
}

// The entry is written only after the duplicate test, because RefuseDuplicate takes the previous
// choice from it. FollowChoice runs in both cases and works from the index the list shows by then,
// which after a refusal is the restored one.
void TMainForm::ComboBox1Change(ColumnComboBox* sender) {
    if (!RefuseDuplicate(sender)) {
        Mapping.Entry(EntryOf(sender)) = sender->currentIndex();
    }
    FollowChoice(sender);
}

void TMainForm::ComboBox3Change() { ComboBox1Change(ComboBox3); }

// Compares the labels, not just the indexes. With the header option on, a label is the bare column
// name, so columns 1 and 3 both named 住所 count as duplicates, as do two long names shortened to
// the same text.
bool TMainForm::RefuseDuplicate(ColumnComboBox* chosen) {
    if (chosen->currentIndex() == 0) {
        return false;
    }
    for (const ColumnComboBox* other : ColumnLists()) {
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
        // The entry still holds the choice from before this pick: a list that stood at 3 goes back
        // to 3, a fresh one to 0.
        chosen->setCurrentIndex(Mapping.Entry(EntryOf(chosen)));
        return true;
    }
    return false;
}

void TMainForm::FollowChoice(ColumnComboBox* chosen) {
    const bool columnChosen = chosen->currentIndex() != 0;
    if (chosen == ComboBox3) {
        Continue1->setEnabled(columnChosen);
        return;
    }
    const std::vector<OptionalColumn> chain = ChainOf(chosen);
    auto next = std::find_if(chain.begin(), chain.end(),
                             [chosen](const OptionalColumn& c) { return c.list == chosen; });
    // The increment runs only if the list was found, so the end is not stepped over. The last part
    // of a chain has nothing to open.
    if (next == chain.end() || ++next == chain.end()) {
        return;
    }
    // Only the next part opens; the ones after it wait for a choice in that one.
    if (columnChosen) {
        next->box->setEnabled(true);
        if (next->box->isChecked()) {
            next->list->SetNormal(true);
        }
        return;
    }
    // The later parts wait for this one again; their ticks stay.
    for (auto column = next; column != chain.end(); ++column) {
        column->box->setEnabled(false);
        column->list->setCurrentIndex(0);
        column->list->SetNormal(false);
        Mapping.Entry(column->entry) = 0;
    }
}

}  // namespace velkoria
