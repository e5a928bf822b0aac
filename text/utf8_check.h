#pragma once

#include <string_view>

namespace text {

// Whether a text given in pieces is UTF-8 and uses it: every byte sequence
// well formed (no overlong form, no surrogate, nothing beyond U+10FFFF, no
// character cut off at the end) and at least one character of more than one
// byte. Code page 932 text in Japanese almost never passes, since its lead
// bytes 0x81 to 0x9F and most of its second bytes cannot stand where UTF-8
// puts them.
class Utf8Check {
  public:
    // Takes the next piece; a character may run on into the next one. False
    // once the text so far cannot be UTF-8, after which the rest need not
    // be given.
    bool Add(std::string_view piece);

    // After the last piece: the whole text is UTF-8 and holds a character
    // of more than one byte.
    bool UsesUtf8() const { return valid_ && pending_ == 0 && multiByte_; }

    // For the first bytes of a longer text: they are UTF-8 and hold a
    // character of more than one byte; one that they cut off at their end
    // may go on in the bytes that follow.
    bool StartsAsUtf8() const { return valid_ && multiByte_; }

  private:
    bool valid_ = true;
    bool multiByte_ = false;
    int pending_ = 0;  // continuation bytes the current character still needs
    // The range of the next continuation byte, narrower after some lead
    // bytes so that overlong forms, surrogates and too high values fail.
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

}  // namespace text
