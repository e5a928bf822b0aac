/*
 * Turns a verdict into its code page 932 text and finds the verdict again by comparing a text with
 * each of those.
 */
#include "diagnosis/verdict.h"

#include "text/cp932.h"

namespace velkoria {
namespace {

constexpr Verdict kVerdicts[] = {Verdict::ConversionError, Verdict::Mismatch, Verdict::OkExceptPart,
                                 Verdict::Ok};

}  // namespace

const std::string& VerdictText(Verdict verdict) {
    // The order must follow the enum's, whose value is the index: Mismatch is 1 and picks the
    // second text.
    static const std::string texts[] = {
        text::ToAnsi(u"住所変換エラー！"),
        text::ToAnsi(u"住所アンマッチ！"),
        text::ToAnsi(u"一部を除きＯＫ！"),
        text::ToAnsi(u"ＯＫ！"),
    };
    return texts[static_cast<int>(verdict)];
}

std::optional<Verdict> VerdictOfText(std::string_view text) {
    for (const Verdict verdict : kVerdicts) {
        if (text == VerdictText(verdict)) {
            return verdict;
        }
    }
    return std::nullopt;
}

}  // namespace velkoria
