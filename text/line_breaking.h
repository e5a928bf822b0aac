#pragma once

#include <functional>
#include <string_view>
#include <vector>

// Breaking a line of Japanese text that is too wide for its place, by the
// rules of Japanese typesetting (kinsoku): no line begins with closing
// brackets, punctuation, the prolonged sound mark or small kana, none ends
// with an opening bracket, and a run of Latin letters or digits stays whole.
namespace text {

// Whether a line may begin with the UTF-16 unit `c`.
bool MayBeginLine(char16_t c);
// Whether a line may end with the UTF-16 unit `c`.
bool MayEndLine(char16_t c);

// The width of a piece of text, in whatever unit the caller lays out in.
using TextWidth = std::function<int(std::u16string_view)>;

// Cuts `line` (without line breaks) into pieces, in order, none wider than
// `maxWidth` as `width` measures them; a line that fits is one piece. Among
// the places the rules allow, a break goes after punctuation, a closing
// bracket or a space, or else where kana give way to kanji, katakana or
// Latin, if such a place lies in the latter half of what fits; otherwise at
// the last allowed place that fits. Only where the rules allow no break at
// all that fits is a word cut, and never before a character that may not
// begin a line. The pieces are views into `line`.
std::vector<std::u16string_view> BreakLine(std::u16string_view line, int maxWidth,
                                           const TextWidth& width);

}  // namespace text
