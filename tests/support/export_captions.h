#pragma once

#include <string_view>

namespace velkoria::test_support {

// The caption line every export starts with, as the user reads it, without
// its line end. Stated once for the tests and apart from the code that
// writes it, so that a caption that changes by mistake fails them.
inline constexpr std::u16string_view kExportCaptions =
    u"氏名,氏名（２）,郵便番号,住所,住所（２),住所（３）,住所（４）,変換後住所,診断結果";

}  // namespace velkoria::test_support
