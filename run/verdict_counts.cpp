/*
 * Tallies the rows of a run by verdict and turns the tally into the Japanese summary sentence. The
 * constructor feeds each row's verdict to Count, and Line reads the totals back through Of.
 */
#include "run/verdict_counts.h"

#include "run/result_rows.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
VerdictCounts::VerdictCounts(const ResultRows& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        Count(rows.VerdictOf(row));
    }
}

std::u16string VerdictCounts::Line() const {
    // The order shown is set here, not by the enum. All four verdicts are listed, so the parts add
    // up to total_.
    constexpr Verdict kVerdicts[] = {Verdict::ConversionError, Verdict::Mismatch,
                                     Verdict::OkExceptPart, Verdict::Ok};
    std::u16string line;
    for (std::size_t v = 0; v < std::size(kVerdicts); ++v) {
        line += text::FromAnsi(VerdictText(kVerdicts[v])) + u" " +
                text::DecimalText(Of(kVerdicts[v])) + u"件" +
                (v + 1 < std::size(kVerdicts) ? u"、" : u"");
    }
    return line + u"（計 " + text::DecimalText(total_) + u"件）";
}

}  // namespace velkoria
