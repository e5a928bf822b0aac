#include "diagnosis/verdict.h"

#include "platform/cp932.h"

namespace velkoria {

const std::string& VerdictText(Verdict verdict) {
    static const std::string texts[] = {
        platform::ToAnsi(u"住所変換エラー！"),
        platform::ToAnsi(u"住所アンマッチ！"),
        platform::ToAnsi(u"一部を除きＯＫ！"),
        platform::ToAnsi(u"ＯＫ！"),
    };
    return texts[static_cast<int>(verdict)];
}

const std::string& ExceptionMarker() {
    static const std::string text = platform::ToAnsi(u"例外発生！");
    return text;
}

const std::string& ConversionErrorResult() {
    static const std::string text =
        platform::ToAnsi(u"？,") + VerdictText(Verdict::ConversionError);
    return text;
}

}  // namespace velkoria
