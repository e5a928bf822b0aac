#include "postal/text_order.h"

#include <algorithm>

#include "platform/cp932.h"

namespace velkoria {

bool AnsiLess(std::u16string_view a, std::u16string_view b) {
    // ASCII orders the same in both forms; postal codes never leave it.
    const auto ascii = [](std::u16string_view s) {
        return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
    };
    if (ascii(a) && ascii(b)) {
        return a < b;
    }
    return platform::ToAnsi(a) < platform::ToAnsi(b);
}

}  // namespace velkoria
