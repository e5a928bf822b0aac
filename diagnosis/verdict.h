#pragma once

#include <string>

namespace velkoria {

enum class Verdict { ConversionError, Mismatch, OkExceptPart, Ok };

// The verdict's text as code page 932 bytes: "住所変換エラー！",
// "住所アンマッチ！", "一部を除きＯＫ！" or "ＯＫ！".
const std::string& VerdictText(Verdict verdict);

// "例外発生！" in code page 932: what a judgement gives after a failure that
// has already been reported.
const std::string& ExceptionMarker();

// "？,住所変換エラー！": the result text of a code that is not in the reference data.
const std::string& ConversionErrorResult();

}  // namespace velkoria
