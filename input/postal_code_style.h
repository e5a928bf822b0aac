#pragma once

#include <string>
#include <string_view>

namespace velkoria {

// The text that puts the postal code `code` (seven ASCII digits) into a
// field that held `field`, in the field's own style, so that a corrected
// book reads as its owner wrote it:
// - the digits are full width when every digit of the field was, else half
//   width;
// - the field's separator (a hyphen or the long sound mark of either width,
//   a dash, a minus sign, a box-drawing line) goes after the third digit
//   when the field's digits had one between them, wherever it stood; none
//   when they had none;
// - a leading 〒 stays, with the spaces between it and the digits;
// - spaces of either width around the field stay.
// Any other field (empty or blank, without digits, with a second separator,
// kanji numerals, letters, text after the code) gets the plain form
// NNN-NNNN in half width.
std::u16string StyledPostalCode(std::u16string_view field, std::string_view code);

}  // namespace velkoria
