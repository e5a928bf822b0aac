/*
 * Checks UTF-8 byte by byte without decoding it, keeping its place within a character in the
 * members, so that a piece may end anywhere. A failure is final for the object.
 */
#include "text/utf8_check.h"

#include "text/byte_scan.h"

namespace text {

bool Utf8Check::Add(std::string_view piece) {
    std::size_t i = 0;
    while (valid_ && i < piece.size()) {
        if (pending_ == 0) {
            i = ScanTo(piece, i, HighBytes, [](char c) { return (c & 0x80) != 0; });
            if (i == piece.size()) {
                break;
            }
            const auto lead = static_cast<unsigned char>(piece[i++]);
            multiByte_ = true;
            low_ = 0x80;
            high_ = 0xBF;
            if (lead >= 0xC2 && lead <= 0xDF) {
                pending_ = 1;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                pending_ = 2;
                // E0 80 AF fails at its second byte, below A0; after ED, anything above 9F would
                // make a surrogate.
                low_ = lead == 0xE0 ? 0xA0 : 0x80;
                high_ = lead == 0xED ? 0x9F : 0xBF;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                pending_ = 3;
                low_ = lead == 0xF0 ? 0x90 : 0x80;
                high_ = lead == 0xF4 ? 0x8F : 0xBF;
            } else {
                valid_ = false;
            }
            continue;
        }
        const auto next = static_cast<unsigned char>(piece[i++]);
        if (next < low_ || next > high_) {
            valid_ = false;
        }
        --pending_;
        // Only the byte right after the lead is narrowed; otherwise E0 A0 80 would fail at its
        // last byte.
        low_ = 0x80;
        high_ = 0xBF;
    }
    return valid_;
}

}  // namespace text
