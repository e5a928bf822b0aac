#pragma once

#include <string>
#include <string_view>

// Brings address-book text into the form of the reference data. All text is
// code page 932 bytes; none of these keeps state.
namespace velkoria {

// Full-width forms to half-width: digits and other ASCII forms, the
// ideographic space, katakana (a voiced letter becomes letter + mark).
std::string ToHalfWidth(std::string_view text);

// ASCII, the space and half-width katakana to full width, a following voiced
// or semi-voiced mark joined into its letter.
std::string ToFullWidth(std::string_view text);
// The same into `out`, whose storage a loop over many texts reuses.
void ToFullWidth(std::string_view text, std::string& out);

// The ten kanji numerals 〇一二三四五六七八九 to ASCII digits, scanning byte by byte.
std::string KanjiNumeralsToDigits(std::string_view text);

// The ASCII digits of the text, in order, up to the first zero byte.
std::string DigitsOnly(std::string_view text);

// The digits of a postal code as a record writes it, as the diagnosis looks
// it up: half width, kanji numerals as digits, everything else dropped.
std::string PostalCodeDigits(std::string_view written);

// A text of length 1 holding that byte.
std::string ByteToText(char byte);

}  // namespace velkoria
