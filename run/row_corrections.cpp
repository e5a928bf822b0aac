/*
 * Holds the chosen codes in a map sorted by row, in which a missing entry means no correction. A
 * code is checked before it is stored, so a refused one leaves the row's earlier code in place.
 */
#include "run/row_corrections.h"

#include <algorithm>
#include <stdexcept>

namespace velkoria {

void RowCorrections::Mark(std::size_t row, std::string_view code) {
    if (code.size() != 7 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw std::invalid_argument("a postal code is seven digits");
    }
    codes_.insert_or_assign(row, std::string(code));
}

const std::string* RowCorrections::CodeOf(std::size_t row) const {
    const auto found = codes_.find(row);
    // Points into the map, so it is valid only until the row's entry is erased.
    return found == codes_.end() ? nullptr : &found->second;
}

}  // namespace velkoria
