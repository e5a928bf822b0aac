#pragma once

#include <string>

// Folds the ways people write one Japanese place name into one form, so that
// two texts folded alike can be compared: "北1条西" and "北一条西",
// "霞ヶ関" and "霞が関", "丸ノ内" and "丸の内", "髙田" and "高田". Both
// sides of a comparison go through the same fold.
namespace text {

// The text with
// - full-width digits as ASCII digits, and kanji numerals standing before
//   条, 丁, 番, 線, 号 or 地割 as the ASCII digits of their value
//   ("二十四条" is "24条", "一〇丁" is "10丁");
// - ヶ and ヵ as ケ; が and ガ as ケ where they join what stands before them
//   to a kanji after them; か as ケ only between two kanji;
// - ノ and 之 as の;
// - the old or variant kanji of KanjiVariants as the forms they fold to.
// Everything else is kept.
std::u16string FoldNotation(std::u16string text);

// A kanji (including 々 and 〆), for the rules above.
bool IsKanji(char16_t c);

}  // namespace text
