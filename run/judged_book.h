#pragma once

#include <optional>
#include <string>

#include "input/column_mapping.h"
#include "platform/file_identity.h"

namespace velkoria {

// The address book a run judged, as a corrected copy of it needs it: the
// file and what it was when read, the columns, and whether its first line
// holds the column names.
struct JudgedBook {
    std::string path;  // empty when the rows come from no file
    std::optional<platform::FileIdentity> identity;
    ColumnMapping mapping;
    bool headerOption = false;
};

}  // namespace velkoria
