#pragma once

#include <span>
#include <string>
#include <string_view>

// Full-width and half-width forms of Japanese text, the mapping the locale's
// text mapping applies. Our own table: the ASCII forms U+FF01 to U+FF5E, the
// ideographic space, the katakana and the punctuation that have half-width
// forms. Characters outside the table keep their bytes.
namespace text {

// One row of the table: a full-width character and its half-width form, a
// letter followed, for a voiced or semi-voiced letter, by the half-width
// voiced (U+FF9E) or semi-voiced (U+FF9F) mark.
struct WidthPair {
    char16_t full;
    char16_t half;
    char16_t mark;  // 0 when the half-width form is one character
};

// Every row, each full-width character once; all of them exist in code page 932.
std::span<const WidthPair> WidthTable();

// Code page 932 text with every full-width character of the table replaced by
// its half-width form. Never longer than the input.
std::string HalfWidthAnsi(std::string_view ansi);

// Code page 932 text with every half-width character of the table replaced by
// its full-width form; a half-width letter followed by the voiced or
// semi-voiced mark becomes the one voiced letter where code page 932 has it.
// At most twice as long as the input.
std::string FullWidthAnsi(std::string_view ansi);
// The same into `out`, whose storage a loop over many texts reuses.
void FullWidthAnsi(std::string_view ansi, std::string& out);

}  // namespace text
