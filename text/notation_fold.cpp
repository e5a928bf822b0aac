#include "text/notation_fold.h"

#include <algorithm>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "text/kanji_variants.h"

namespace text {
namespace {

constexpr char16_t kSmallKe = u'ヶ';
constexpr char16_t kSmallKa = u'ヵ';
constexpr char16_t kKe = u'ケ';

// The value of a kanji digit, or -1; 十, 百 and 千 are multipliers, not digits.
int KanjiDigit(char16_t c) {
    constexpr std::u16string_view kDigits = u"〇一二三四五六七八九";
    const size_t at = kDigits.find(c);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int KanjiMultiplier(char16_t c) {
    switch (c) {
        case u'十':
            return 10;
        case u'百':
            return 100;
        case u'千':
            return 1000;
        default:
            return 0;
    }
}

bool IsKanjiNumeral(char16_t c) { return KanjiDigit(c) >= 0 || KanjiMultiplier(c) > 0; }

// Whether a counter that numbers a block or a street stands at `at`.
bool CounterAt(std::u16string_view text, size_t at) {
    if (at >= text.size()) {
        return false;
    }
    constexpr std::u16string_view kCounters = u"条丁番線号";
    return kCounters.find(text[at]) != std::u16string_view::npos ||
           text.substr(at).starts_with(u"地割");
}

// The ASCII digits of a run of kanji numerals: read by place value when it
// holds 十, 百 or 千 ("二十四" is 24), else digit by digit ("一〇" is 10).
std::u16string NumeralDigits(std::u16string_view run) {
    std::u16string digits;
    if (std::none_of(run.begin(), run.end(), [](char16_t c) { return KanjiMultiplier(c) > 0; })) {
        for (const char16_t c : run) {
            digits += static_cast<char16_t>(u'0' + KanjiDigit(c));
        }
        return digits;
    }
    long value = 0;
    long pending = -1;
    for (const char16_t c : run) {
        if (const int multiplier = KanjiMultiplier(c)) {
            value += (pending < 0 ? 1 : pending) * multiplier;
            pending = -1;
        } else {
            pending = (pending < 0 ? 0 : pending * 10) + KanjiDigit(c);
        }
    }
    value += pending < 0 ? 0 : pending;
    for (const char c : std::to_string(value)) {
        digits += static_cast<char16_t>(c);
    }
    return digits;
}

// The kanji variants sorted by the form folded away, for a binary search.
const std::vector<KanjiVariant>& SortedVariants() {
    static const std::vector<KanjiVariant> sorted = [] {
        std::vector<KanjiVariant> rows(KanjiVariants().begin(), KanjiVariants().end());
        std::sort(rows.begin(), rows.end(),
                  [](const KanjiVariant& a, const KanjiVariant& b) { return a.from < b.from; });
        return rows;
    }();
    return sorted;
}

char16_t CurrentForm(char16_t c) {
    const std::vector<KanjiVariant>& rows = SortedVariants();
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), c,
                         [](const KanjiVariant& row, char16_t v) { return row.from < v; });
    return found != rows.end() && found->from == c ? found->to : c;
}

// The characters that a fold changes or looks at: the kanji numerals, the
// characters folded alone and those that join. A text without any is its
// own fold.
const std::bitset<0x10000>& FoldedCharacters() {
    static const std::bitset<0x10000> folded = [] {
        std::bitset<0x10000> set;
        for (const char16_t c : std::u16string_view(u"〇一二三四五六七八九十百千ヶヵノ之がガか")) {
            set.set(c);
        }
        for (char16_t c = u'０'; c <= u'９'; ++c) {
            set.set(c);
        }
        for (const KanjiVariant& variant : KanjiVariants()) {
            set.set(variant.from);
        }
        return set;
    }();
    return folded;
}

// The folds that need no neighbour.
char16_t FoldAlone(char16_t c) {
    switch (c) {
        case kSmallKe:
        case kSmallKa:
            return kKe;
        case u'ノ':
        case u'之':
            return u'の';
        default:
            break;
    }
    if (c >= u'０' && c <= u'９') {
        return static_cast<char16_t>(u'0' + (c - u'０'));
    }
    return CurrentForm(c);
}

bool IsJoin(char16_t c) { return c == u'が' || c == u'ガ' || c == u'か'; }

// が, ガ and か where they join what stands before them to a kanji, judged
// by their neighbours folded alone.
char16_t FoldJoin(std::u16string_view alone, size_t at) {
    const char16_t c = alone[at];
    if (!IsJoin(c)) {
        return c;
    }
    if (at == 0 || at + 1 >= alone.size() || !IsKanji(alone[at + 1])) {
        return c;
    }
    return c != u'か' || IsKanji(alone[at - 1]) ? kKe : c;
}

}  // namespace

bool IsKanji(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || c == u'々' || c == u'〆';
}

std::u16string FoldNotation(std::u16string text) {
    const std::bitset<0x10000>& changing = FoldedCharacters();
    // Each character folded alone first; the numerals and the joins are then
    // read with their neighbours, and a text without any is done.
    bool withNeighbours = false;
    for (char16_t& c : text) {
        if (changing[c]) {
            c = FoldAlone(c);
            withNeighbours = withNeighbours || IsKanjiNumeral(c) || IsJoin(c);
        }
    }
    if (!withNeighbours) {
        return text;
    }
    const std::u16string& alone = text;
    std::u16string folded;
    folded.reserve(alone.size() + 2);
    for (size_t at = 0; at < alone.size();) {
        // Every numeral is in the set, and nothing folds alone into one.
        if (!changing[alone[at]] || !IsKanjiNumeral(alone[at])) {
            folded += FoldJoin(alone, at);
            ++at;
            continue;
        }
        size_t end = at;
        while (end < alone.size() && IsKanjiNumeral(alone[end])) {
            ++end;
        }
        const std::u16string_view run = std::u16string_view(alone).substr(at, end - at);
        if (CounterAt(alone, end)) {
            folded += NumeralDigits(run);
        } else {
            folded += run;
        }
        at = end;
    }
    return folded;
}

}  // namespace text
