#pragma once

#include <string>
#include <vector>

#include "tools/jigyosyo_from_npm/jpostal_business_rows.h"

namespace jigyosyo_from_npm {

// The rows in Japan Post's published layout of JIGYOSYO.CSV: 13 columns,
// text columns in double quotes, code page 932, every row ended by CR LF.
// What the package does not tell (the local government code, the name's
// reading, the old code, the post office, the kind of code and the change
// columns) is left empty.
std::string FormatJigyosyoCsv(const std::vector<BusinessRow>& rows);

}  // namespace jigyosyo_from_npm
