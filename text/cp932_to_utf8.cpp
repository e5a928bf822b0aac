#include "text/cp932_to_utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "text/byte_scan.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace text {
namespace {

// One character's UTF-8 bytes, copied as one word of four whatever the
// length: code page 932 holds BMP characters only, three bytes at most.
struct Utf8Character {
    char bytes[3];
    std::uint8_t length;
};

struct Utf8Tables {
    // What each byte gives where it stands for one character of its own,
    // the replacement character of a lead byte without its pair included.
    Utf8Character single[256];
    // What byte (index >> 8) + 0x80 and the byte after it give as one
    // character; length 0 where FromAnsi does not take the two as one.
    Utf8Character pair[128 * 256];
};

// Whatever an ASCII word or a character writes past its own bytes.
constexpr std::size_t kSlack = 8;

Utf8Character Utf8Of(std::u16string_view character) {
    const std::string utf8 = Utf16ToUtf8(character);
    Utf8Character c{};
    c.length = static_cast<std::uint8_t>(utf8.size());
    std::memcpy(c.bytes, utf8.data(), utf8.size());
    return c;
}

// Read off FromAnsi and Utf16ToUtf8 themselves, so that both builds keep
// the mapping of their own code page 932 tables, and bad bytes read as
// FromAnsi reads them.
std::unique_ptr<Utf8Tables> BuildTables() {
    auto t = std::make_unique<Utf8Tables>();
    for (unsigned b = 0; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        t->single[b] = Utf8Of(FromAnsi(std::string_view(&byte, 1)));
        if (!IsAnsiLeadByte(static_cast<unsigned char>(b))) {
            continue;
        }
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const char bytes[2] = {byte, static_cast<char>(trail)};
            const std::u16string decoded = FromAnsi(std::string_view(bytes, 2));
            if (decoded.size() == 1) {
                t->pair[(b - 0x80) << 8 | trail] = Utf8Of(decoded);
            }
        }
    }
    return t;
}

const Utf8Tables& Tables() {
    static const std::unique_ptr<Utf8Tables> tables = BuildTables();
    return *tables;
}

}  // namespace

void AppendAnsiAsUtf8(std::string_view ansi, std::string& out) {
    const Utf8Tables& t = Tables();
    const std::size_t start = out.size();
    // No byte gives more than three: a pair gives at most three for two.
    out.resize(start + ansi.size() * 3 + kSlack);
    char* o = out.data() + start;
    const auto* s = reinterpret_cast<const unsigned char*>(ansi.data());
    const std::size_t n = ansi.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            if constexpr (std::endian::native == std::endian::little) {
                // A whole word goes out; what follows its first high byte
                // is written again by the characters after it.
                if (i + 8 <= n) {
                    std::uint64_t word;
                    std::memcpy(&word, s + i, 8);
                    std::memcpy(o, &word, 8);
                    const std::uint64_t high = HighBytes(word);
                    const std::size_t ascii =
                        high == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(high)) / 8;
                    i += ascii;
                    o += ascii;
                    continue;
                }
            }
            *o++ = static_cast<char>(b);
            ++i;
            continue;
        }
        const Utf8Character* c = &t.single[b];
        std::size_t used = 1;
        if (i + 1 < n) {
            const Utf8Character& pair = t.pair[(b - 0x80) << 8 | s[i + 1]];
            if (pair.length != 0) {
                c = &pair;
                used = 2;
            }
        }
        std::memcpy(o, c, sizeof *c);
        o += c->length;
        i += used;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace text
