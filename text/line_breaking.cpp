#include "text/line_breaking.h"

#include <algorithm>
#include <optional>

namespace text {
namespace {

constexpr std::u16string_view kNeverFirst =
    u"）］｝〕〉》」』】〙〗〟’”)]}｣"
    u"、。，．・：；！？‼⁇⁈⁉,.:;!?%％｡､･"
    u"ゝゞヽヾ々〻ー‐゠–〜ｰ"
    u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    u"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ";
constexpr std::u16string_view kNeverLast = u"（［｛〔〈《「『【〘〖〝‘“([{｢";
// After these a break reads naturally: the end of a clause or a quotation.
constexpr std::u16string_view kClauseEnds = u"、。，．！？」』）】〕］｝,.!?) 　";

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsHiragana(char16_t c) { return c >= u'ぁ' && c <= u'ゖ'; }

// Latin letters and digits, in either width: the letters of a word.
bool IsWordLetter(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= u'０' && c <= u'９') || (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ');
}

// How well a break reads before position `at` of `text` (0 < at < size):
// -1 where only cutting a word allows it, 0 where the rules allow it, 1 where
// kana give way to other writing, 2 after the end of a clause. Nothing where
// it may not go at all.
std::optional<int> BreakQuality(std::u16string_view text, std::size_t at) {
    const char16_t before = text[at - 1];
    const char16_t after = text[at];
    if (!MayBeginLine(after) || !MayEndLine(before) || IsLowSurrogate(after)) {
        return std::nullopt;
    }
    if (IsWordLetter(before) && IsWordLetter(after)) {
        return -1;
    }
    if (kClauseEnds.find(before) != std::u16string_view::npos ||
        kNeverLast.find(after) != std::u16string_view::npos) {
        return 2;
    }
    return IsHiragana(before) && !IsHiragana(after) ? 1 : 0;
}

// The longest start of `text` that fits, at least one character.
std::size_t FittingLength(std::u16string_view text, int maxWidth, const TextWidth& width) {
    std::size_t low = 1;
    std::size_t high = text.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (width(text.substr(0, middle)) <= maxWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

// Where to end the first piece of `text`, which does not fit whole.
std::size_t BreakPosition(std::u16string_view text, int maxWidth, const TextWidth& width) {
    const std::size_t fits = FittingLength(text, maxWidth, width);
    std::size_t best = 0;
    int bestWeight = -2;
    for (std::size_t at = fits; at >= 1; --at) {
        const std::optional<int> quality = BreakQuality(text, at);
        if (!quality) {
            continue;
        }
        // In the latter half a better place beats a later one; before that
        // half only the last allowed place counts.
        const int weight = at * 2 >= fits ? *quality : std::min(*quality, 0);
        if (weight > bestWeight) {
            best = at;
            bestWeight = weight;
        }
    }
    if (best == 0) {
        // Not even a word may be cut in what fits: the piece runs on to the
        // first place where a line may begin.
        best = fits;
        while (best < text.size() && !BreakQuality(text, best)) {
            ++best;
        }
    }
    return best;
}

}  // namespace

bool MayBeginLine(char16_t c) { return kNeverFirst.find(c) == std::u16string_view::npos; }

bool MayEndLine(char16_t c) { return kNeverLast.find(c) == std::u16string_view::npos; }

std::vector<std::u16string_view> BreakLine(std::u16string_view line, int maxWidth,
                                           const TextWidth& width) {
    std::vector<std::u16string_view> pieces;
    while (line.size() > 1 && width(line) > maxWidth) {
        const std::size_t end = BreakPosition(line, maxWidth, width);
        if (end == line.size()) {
            break;
        }
        pieces.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    pieces.push_back(line);
    return pieces;
}

}  // namespace text
