#pragma once

#include <string>

#include "diagnosis/verdict.h"

namespace velkoria {

// What judging one record gives: its verdict and the reference address of
// its postal code, or a failure that stopped the judgement.
struct Diagnosis {
    // A failure stopped the judgement and has been reported to the user
    // already; the verdict and the reference address say nothing then.
    bool failed = false;
    Verdict verdict = Verdict::ConversionError;
    // The address of each reference row of the code, in code page 932, the
    // rows joined by "／"; empty for a code that is not in the reference data.
    std::string referenceAddress{};

    static Diagnosis ReportedFailure() { return {.failed = true}; }

    bool operator==(const Diagnosis&) const = default;
};

}  // namespace velkoria
