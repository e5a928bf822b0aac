#include "run/result_row.h"

#include <vector>

#include "input/comma_text.h"
#include "text/byte_scan.h"
#include "text/cp932.h"

namespace velkoria {

void AppendPreparedCell(std::string& row, std::string_view cell) {
    const bool needsQuotes = text::ScanTo(
                                 cell, 0,
                                 [](std::uint64_t word) {
                                     return text::BytesBelow(word, 33) |
                                            text::BytesEqualTo(word, '"') |
                                            text::BytesEqualTo(word, ',');
                                 },
                                 [](char c) {
                                     const auto code = static_cast<unsigned char>(c);
                                     return (code >= 1 && code <= 32) || c == '"' || c == ',';
                                 }) < cell.size();
    if (needsQuotes) {
        AppendQuotedField(row, cell);
    } else {
        row.append(cell);
    }
}

std::string PrepareCell(std::string_view cell) {
    std::string prepared;
    AppendPreparedCell(prepared, cell);
    return prepared;
}

void AppendDiagnosisCells(std::string& row, const Diagnosis& diagnosis) {
    static const std::string unknownAddress = text::ToAnsi(u"？");
    row +=
        diagnosis.verdict == Verdict::ConversionError ? unknownAddress : diagnosis.referenceAddress;
    row += ',';
    row += VerdictText(diagnosis.verdict);
}

}  // namespace velkoria
