#include "run/column_captions.h"

#include "platform/cp932.h"

namespace velkoria {

const std::array<std::string, 9>& ColumnCaptions() {
    static const std::array<std::string, 9> captions = {
        platform::ToAnsi(u"氏名"),       platform::ToAnsi(u"氏名（２）"),
        platform::ToAnsi(u"郵便番号"),   platform::ToAnsi(u"住所"),
        platform::ToAnsi(u"住所（２)"),  platform::ToAnsi(u"住所（３）"),
        platform::ToAnsi(u"住所（４）"), platform::ToAnsi(u"変換後住所"),
        platform::ToAnsi(u"診断結果")};
    return captions;
}

}  // namespace velkoria
