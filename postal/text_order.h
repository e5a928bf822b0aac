#pragma once

#include <string_view>

namespace velkoria {

// Orders two texts as their code page 932 bytes order (unsigned, byte by
// byte, a text before any longer text it starts), the order in which the
// index compares postal codes.
bool AnsiLess(std::u16string_view a, std::u16string_view b);

}  // namespace velkoria
