#include "diagnosis/verdict.h"

#include "text/cp932.h"

namespace velkoria {

const std::string& VerdictText(Verdict verdict) {
    static const std::string texts[] = {
        text::ToAnsi(u"住所変換エラー！"),
        text::ToAnsi(u"住所アンマッチ！"),
        text::ToAnsi(u"一部を除きＯＫ！"),
        text::ToAnsi(u"ＯＫ！"),
    };
    return texts[static_cast<int>(verdict)];
}

const std::string& ExceptionMarker() {
    static const std::string text = text::ToAnsi(u"例外発生！");
    return text;
}

const std::string& ConversionErrorResult() {
    static const std::string text = text::ToAnsi(u"？,") + VerdictText(Verdict::ConversionError);
    return text;
}

}  // namespace velkoria
