#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkoria {

enum class Verdict { ConversionError, Mismatch, OkExceptPart, Ok };

// The verdict's text as code page 932 bytes: "住所変換エラー！",
// "住所アンマッチ！", "一部を除きＯＫ！" or "ＯＫ！".
const std::string& VerdictText(Verdict verdict);

// The verdict whose text `text` is, as a stored result row holds it; none for
// any other text.
std::optional<Verdict> VerdictOfText(std::string_view text);

}  // namespace velkoria
