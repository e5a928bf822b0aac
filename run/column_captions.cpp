/*
 * Converts the captions to code page 932 once, on the first call, and gives callers a reference to
 * that one array until the program ends.
 */
#include "run/column_captions.h"

#include "text/cp932.h"

namespace velkoria {

const std::array<std::string, kResultCellCount>& ColumnCaptions() {
    static const std::array<std::string, kResultCellCount> captions = {
        text::ToAnsi(u"氏名"),       text::ToAnsi(u"氏名（２）"), text::ToAnsi(u"郵便番号"),
        text::ToAnsi(u"住所"),       text::ToAnsi(u"住所（２)"),  text::ToAnsi(u"住所（３）"),
        text::ToAnsi(u"住所（４）"), text::ToAnsi(u"変換後住所"), text::ToAnsi(u"診断結果")};
    return captions;
}

}  // namespace velkoria
