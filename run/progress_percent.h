#pragma once

#include <cstddef>

namespace velkoria {

// The progress label's per cent after `doneLines` of `lineCount` lines: the
// quotient first, then times 100, in floating point with a 64-bit mantissa,
// cut toward zero, so that the label shows exactly what users have always seen.
int ProgressPercent(std::size_t doneLines, std::size_t lineCount);

}  // namespace velkoria
