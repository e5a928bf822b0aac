#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace velkoria {

// The main window's column choices: the 1-based number of the CSV column
// that holds each item, 0 when none is chosen.
struct ColumnMapping {
    std::int32_t nameColumn = 0;
    std::int32_t name2Column = 0;
    std::int32_t postalCodeColumn = 0;
    std::int32_t address1Column = 0;
    std::int32_t address2Column = 0;
    std::int32_t address3Column = 0;
    std::int32_t address4Column = 0;

    static constexpr std::size_t kEntryCount = 7;

    // Entry `index` in the order above, as the combo boxes are numbered:
    // combo box n holds entry n - 1.
    std::int32_t& Entry(std::size_t index) { return this->*kEntries[index]; }
    std::int32_t Entry(std::size_t index) const { return this->*kEntries[index]; }

    // The highest column chosen: a line's fields past it are never read.
    std::int32_t HighestColumn() const {
        std::int32_t highest = 0;
        for (std::size_t entry = 0; entry < kEntryCount; ++entry) {
            highest = std::max(highest, Entry(entry));
        }
        return highest;
    }

  private:
    static constexpr std::array<std::int32_t ColumnMapping::*, kEntryCount> kEntries = {
        &ColumnMapping::nameColumn,       &ColumnMapping::name2Column,
        &ColumnMapping::postalCodeColumn, &ColumnMapping::address1Column,
        &ColumnMapping::address2Column,   &ColumnMapping::address3Column,
        &ColumnMapping::address4Column};
};

// The main window's refusal of a column that another choice already holds.
inline constexpr char16_t kColumnAlreadyChosenMessage[] =
    u"選択した列は既に設定済みです！処理を中止して元の状態に戻します。";

}  // namespace velkoria
