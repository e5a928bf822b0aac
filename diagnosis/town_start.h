#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where the name of a town may begin in an address part (code page 932, at
// full width). A town is looked for there only: a short town name found
// inside another word ("町" in "本町") is not the town the address means.
namespace velkoria {

// Whether nothing but spaces follows byte `from`.
bool BlankFrom(std::string_view text, size_t from);

// A byte where a town may begin.
struct TownStart {
    size_t at = 0;
    // Whether it is where the text itself begins rather than after a direction.
    bool beginning = false;
};

// The bytes of `text` from `from` on where a town may begin, appended to
// `starts` in order: the first character that is not a space, and past a
// "大字" or "字" written there before the name (the reference leaves it
// out); then the character after each direction of Kyoto's street addresses
// ("上る", "下ル", "東入", ...), which names the streets before the town.
void TownStarts(std::string_view text, size_t from, std::vector<TownStart>& starts);

// Whether a town name that ends at byte `at` ends its word there: no kanji
// follows, other than a numeral or what numbers a place within the town
// ("字", "番", "丁", "第"). "中" is not the end of "中央", nor "本町" of "本町通".
bool WordEndsAt(std::string_view text, size_t at);

// Whether a name, rather than a number or nothing, begins at byte `at`.
bool NameBeginsAt(std::string_view text, size_t at);

}  // namespace velkoria
