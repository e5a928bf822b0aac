#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/ken_all_from_npm/ken_all_rows.h"
#include "tools/ken_all_from_npm/zipcode_lookup_data.h"

namespace ken_all_from_npm {

// A text column of Japan Post's layouts: the UTF-8 text in code page 932,
// in double quotes, a double quote inside doubled.
std::string QuotedField(std::string_view utf8);

// The rows in Japan Post's published layout: 15 columns, text columns in
// double quotes, code page 932, every row ended by CR LF. The packages do not
// tell the town's kana (left empty), the old five-digit code (guessed from
// the code) or the flags, which are 0 but for column 13, "one code serves
// several towns", which the rows themselves tell.
std::string FormatKenAllCsv(const std::vector<KenAllRow>& rows, const ZipcodeLookupData& lookup);

}  // namespace ken_all_from_npm
