#pragma once

#include <vector>

#include "platform/exceptions.h"

namespace velkoria {

// Entry `index` of a list, failing as a string list does when it is missing:
// a line with too few fields ends the operation that reads it.
template <typename Text>
const Text& ListItem(const std::vector<Text>& items, size_t index) {
    if (index >= items.size()) {
        throw platform::ListIndexError(static_cast<long long>(index));
    }
    return items[index];
}

}  // namespace velkoria
