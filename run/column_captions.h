#pragma once

#include <array>
#include <string>

#include "run/result_row.h"

namespace velkoria {

// The captions of the nine result columns in code page 932: "氏名",
// "氏名（２）", "郵便番号", "住所", "住所（２)", "住所（３）", "住所（４）",
// "変換後住所", "診断結果". The fifth has always ended with an ASCII
// parenthesis, and exported files carry it so.
const std::array<std::string, kResultCellCount>& ColumnCaptions();

}  // namespace velkoria
