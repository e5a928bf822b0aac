/*
 * Cuts the share of lines done to a whole per cent, answering 0 for no lines before the division
 * could meet a zero divisor.
 */
#include "run/progress_percent.h"

namespace velkoria {

int ProgressPercent(std::size_t doneLines, std::size_t lineCount) {
    static_assert(sizeof(long double) > sizeof(double), "a 64-bit mantissa is needed");
    if (lineCount == 0) {
        return 0;
    }
    const long double quotient =
        static_cast<long double>(doneLines) / static_cast<long double>(lineCount);
    // The cast drops the fraction: 2 of 3 lines gives 66.67, shown as 66.
    return static_cast<int>(quotient * 100.0L);
}

}  // namespace velkoria
