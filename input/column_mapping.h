#pragma once

#include <cstddef>
#include <cstdint>

namespace velkoria {

// The columns the user chose in the main window: 1-based CSV column numbers,
// 0 where none is chosen. A run takes field n - 1 of each record for entry n.
struct ColumnMapping {
    std::int32_t nameColumn = 0;
    std::int32_t name2Column = 0;
    std::int32_t postalCodeColumn = 0;
    std::int32_t address1Column = 0;
    std::int32_t address2Column = 0;
    std::int32_t address3Column = 0;
    std::int32_t address4Column = 0;

    static constexpr std::size_t kEntryCount = 7;

    // Entry i in the order above: 0 is nameColumn, 6 is address4Column.
    std::int32_t& operator[](std::size_t i) { return this->*kEntries[i]; }
    std::int32_t operator[](std::size_t i) const { return this->*kEntries[i]; }

    bool operator==(const ColumnMapping&) const = default;

  private:
    static constexpr std::int32_t ColumnMapping::*kEntries[kEntryCount] = {
        &ColumnMapping::nameColumn,       &ColumnMapping::name2Column,
        &ColumnMapping::postalCodeColumn, &ColumnMapping::address1Column,
        &ColumnMapping::address2Column,   &ColumnMapping::address3Column,
        &ColumnMapping::address4Column,
    };
};

}  // namespace velkoria
