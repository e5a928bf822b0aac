// Code page 932 both ways, and the full- and half-width mapping on its
// bytes, against a plain mapping of the UTF-16 text by the width table.
#include <cstdint>
#include <unordered_map>

#include "fuzz/fuzz_check.h"
#include "text/cp932.h"
#include "text/width_mapping.h"

namespace velkoria::fuzz {
namespace {

struct PlainWidthMaps {
    std::unordered_map<char16_t, std::u16string> half;    // full-width character to its half form
    std::unordered_map<char16_t, char16_t> full;          // half-width character to its full form
    std::unordered_map<std::u16string, char16_t> joined;  // half letter + mark to the full letter
};

const PlainWidthMaps& Maps() {
    static const PlainWidthMaps maps = [] {
        PlainWidthMaps m;
        for (const text::WidthPair& row : text::WidthTable()) {
            std::u16string half(1, row.half);
            if (row.mark != 0) {
                half.push_back(row.mark);
                m.joined[half] = row.full;
            } else {
                m.full[row.half] = row.full;
            }
            m.half[row.full] = half;
        }
        return m;
    }();
    return maps;
}

std::u16string PlainHalfWidth(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        const auto found = Maps().half.find(c);
        out += found != Maps().half.end() ? found->second : std::u16string(1, c);
    }
    return out;
}

std::u16string PlainFullWidth(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size()) {
            const auto joined = Maps().joined.find(std::u16string(text.substr(i, 2)));
            if (joined != Maps().joined.end()) {
                out.push_back(joined->second);
                ++i;
                continue;
            }
        }
        const auto found = Maps().full.find(text[i]);
        out.push_back(found != Maps().full.end() ? found->second : text[i]);
    }
    return out;
}

std::u16string Utf16Units(std::string_view bytes) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return units;
}

}  // namespace
}  // namespace velkoria::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria::fuzz;
    const std::string bytes(AsText(data, size));

    // Bytes to text and back: the canonical form, which is stable.
    const std::u16string decoded = text::FromAnsi(bytes);
    const std::string canonical = text::CanonicalAnsi(bytes);
    FUZZ_CHECK(canonical == text::ToAnsi(decoded));
    FUZZ_CHECK(text::CanonicalAnsi(canonical) == canonical);
    FUZZ_CHECK(decoded.size() <= bytes.size());

    // The same input as UTF-16 text: one encoding settles it.
    const std::u16string units = Utf16Units(bytes);
    const std::string encoded = text::ToAnsi(units);
    FUZZ_CHECK(encoded.size() <= 2 * units.size());
    FUZZ_CHECK(text::ToAnsi(text::FromAnsi(encoded)) == encoded);
    std::string reused = "left over";
    text::ToAnsi(units, reused);
    FUZZ_CHECK(reused == encoded);

    // The width mapping on bytes is the table's mapping of the characters.
    const std::string half = text::HalfWidthAnsi(canonical);
    const std::string full = text::FullWidthAnsi(canonical);
    FUZZ_CHECK(half.size() <= canonical.size());
    FUZZ_CHECK(full.size() <= 2 * canonical.size());
    const std::u16string characters = text::FromAnsi(canonical);
    FUZZ_CHECK(half == text::ToAnsi(PlainHalfWidth(characters)));
    FUZZ_CHECK(full == text::ToAnsi(PlainFullWidth(characters)));
    FUZZ_CHECK(text::HalfWidthAnsi(text::FullWidthAnsi(half)) == half);
    return 0;
}
