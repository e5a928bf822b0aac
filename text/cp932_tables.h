#pragma once

#include <cstdint>
#include <memory>

namespace text {

// Both directions of code page 932 as lookup tables, built once per process.
struct Cp932Tables {
    // UTF-16 unit of each single byte; 0 where the byte is not a character
    // by itself (lead bytes, unassigned bytes) - except for byte 0.
    char16_t single[256];
    // UTF-16 unit of lead byte (index - 0x80) >> 8 and trail byte index & 0xFF;
    // 0 where the pair is unassigned.
    char16_t pair[128 * 256];
    // Code page 932 form of each BMP code point: a byte below 0x100, or lead
    // byte << 8 | trail byte; 0 where code page 932 cannot hold it.
    std::uint16_t encode[65536];
};

// The tables, built on first use.
const Cp932Tables& Cp932TablesInstance();

// Builds the tables from the system's own conversion (cp932_tables_linux.cpp,
// cp932_tables_win.cpp).
std::unique_ptr<Cp932Tables> BuildCp932Tables();

}  // namespace text
