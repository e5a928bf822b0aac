#include "text/cp932_to_utf8.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "text/byte_scan.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace text {
namespace {

// One character's UTF-8 bytes. Code page 932 holds BMP characters only, so
// three bytes always suffice, and all three are copied whatever the length.
struct Utf8Character {
    std::uint8_t length;
    char bytes[3];
};

// Lead bytes 0x81-0x9F and 0xE0-0xFC, numbered without the gap between them.
constexpr std::size_t kLeadBytes = 0x9F - 0x81 + 1 + 0xFC - 0xE0 + 1;

constexpr std::size_t LeadNumber(unsigned char lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

struct Utf8Tables {
    // What each byte gives where it stands for one character of its own,
    // the replacement character of a lead byte without its pair included.
    Utf8Character single[256];
    // What each lead byte and the byte after it give as one character;
    // length 0 where FromAnsi does not take the two as one character.
    Utf8Character pair[kLeadBytes * 256];
};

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
            t->pair[LeadNumber(static_cast<unsigned char>(b)) << 8 | trail] =
                decoded.size() == 1 ? Utf8Of(decoded) : Utf8Character{};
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
    out.resize(start + ansi.size() * 3);
    char* o = out.data() + start;
    const auto* s = reinterpret_cast<const unsigned char*>(ansi.data());
    const std::size_t n = ansi.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            const std::size_t end = ScanTo(ansi, i + 1, HighBytes, [](char x) {
                return static_cast<unsigned char>(x) >= 0x80;
            });
            std::memcpy(o, s + i, end - i);
            o += end - i;
            i = end;
            continue;
        }
        const Utf8Character* c = &t.single[b];
        std::size_t used = 1;
        if (IsAnsiLeadByte(b) && i + 1 < n) {
            const Utf8Character& pair = t.pair[LeadNumber(b) << 8 | s[i + 1]];
            if (pair.length != 0) {
                c = &pair;
                used = 2;
            }
        }
        std::memcpy(o, c->bytes, sizeof c->bytes);
        o += c->length;
        i += used;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace text
