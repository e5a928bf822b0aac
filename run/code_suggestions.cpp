/*
 * Finds candidate postal codes for problem rows and turns them into a cell of text or a
 * correction. The searches ask IsProblem first, so other rows never reach the engine. In an
 * export, one search serves both results: Prepare packs them into a string, Take unpacks that into
 * `found_`, the column moves the cell out, and Correction moves out the rest and clears `found_`.
 * When nothing was taken, whichever of the two runs first does the search.
 */
#include "run/code_suggestions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "check/check_program.h"
#include "diagnosis/text_normalisation.h"
#include "input/comma_text.h"
#include "postal/reference_address.h"
#include "run/result_row.h"
#include "text/cp932.h"

namespace velkoria {

namespace {

// Over the result window's rows, and over the export's fields without
// copying them.
template <typename Field>
std::array<std::string, 4> AddressParts(const std::vector<Field>& fields) {
    std::array<std::string, 4> parts;
    for (size_t part = 0; part < parts.size(); ++part) {
        // A row that ends early leaves its remaining parts empty.
        if (kFirstAddressCell + part < fields.size()) {
            parts[part] = fields[kFirstAddressCell + part];
        }
    }
    return parts;
}

// The name and the second name: cells 1 and 2.
template <typename Field>
std::array<std::string, 2> Names(const std::vector<Field>& fields) {
    // Needs at least two fields; the callers here ask IsProblem before this.
    return {std::string(fields[0]), std::string(fields[1])};
}

// Whether the row is one whose code the candidates are for.
template <typename Field>
bool IsProblem(const std::vector<Field>& fields) {
    const std::optional<Verdict> verdict = ResultRowVerdict(fields);
    return verdict && ExportSuggestions::Suggests(*verdict);
}

// What the corrected copy does with a problem row, given what was found for it.
RowCorrection CorrectionOf(const CheckProgram::Suggestions& found,
                           const std::vector<std::string_view>& fields) {
    using Kind = RowCorrection::Kind;
    if (found.sure) {
        // The comparison is by digits, since a candidate's code has no hyphen. An equal code gives
        // CodeIsRight with no code attached, because there is nothing to write.
        if (PostalCodeDigits(fields[kPostalCodeCell]) == found.sure->code) {
            return {Kind::CodeIsRight};
        }
        return {Kind::Sure, found.sure->code};
    }
    return {found.candidates.empty() ? Kind::NoCandidate : Kind::SeveralCandidates};
}

}  // namespace

std::array<std::string, 4> ResultRowAddressParts(const std::vector<std::string>& fields) {
    return AddressParts(fields);
}

std::vector<PostalCodeCandidate> ResultRowCandidates(CheckProgram& engine,
                                                     const std::vector<std::string>& fields) {
    if (!IsProblem(fields)) {
        return {};
    }
    return engine.SuggestPostalCodes(AddressParts(fields), Names(fields));
}

RowCorrection ResultRowCorrection(CheckProgram& engine,
                                  const std::vector<std::string_view>& fields) {
    if (!IsProblem(fields)) {
        // The default correction is NotAProblem with an empty code.
        return {};
    }
    return CorrectionOf(engine.SuggestWithSureCandidate(AddressParts(fields), Names(fields)),
                        fields);
}

std::string DashedPostalCode(std::string_view code) {
    const bool sevenDigits = code.size() == 7 && std::all_of(code.begin(), code.end(), [](char c) {
                                 return c >= '0' && c <= '9';
                             });
    if (!sevenDigits) {
        return std::string(code);
    }
    // "0600042" becomes "060", then "-", then "0042".
    std::string dashed(code.substr(0, 3));
    dashed += '-';
    dashed += code.substr(3);
    return dashed;
}

std::string CandidatesCell(const std::vector<PostalCodeCandidate>& candidates) {
    std::string cell;
    for (const PostalCodeCandidate& candidate : candidates) {
        if (!cell.empty()) {
            cell += RowSeparator();
        }
        cell += DashedPostalCode(candidate.code);
        cell += ' ';
        cell += candidate.address;
    }
    return cell;
}

ExportSuggestions::ExportSuggestions(CheckProgram& engine, bool corrections)
    : engine_(engine), corrections_(corrections) {}

bool ExportSuggestions::Suggests(Verdict verdict) {
    return ExportIncludes(ExportChoice::ConversionErrorOrMismatch, verdict);
}

ExportSuggestions::Found ExportSuggestions::Find(
    const std::vector<std::string_view>& fields) const {
    if (!IsProblem(fields)) {
        return {};
    }
    // Without corrections only the list is needed, so the engine is not asked for a sure
    // candidate.
    if (!corrections_) {
        return {CandidatesCell(engine_.SuggestPostalCodes(AddressParts(fields), Names(fields))),
                {}};
    }
    const CheckProgram::Suggestions found =
        engine_.SuggestWithSureCandidate(AddressParts(fields), Names(fields));
    return {CandidatesCell(found.candidates), CorrectionOf(found, fields)};
}

// Prepared, a row's findings are the correction's kind, the length of its
// code and the code, then the cell.
std::string ExportSuggestions::Prepare(std::string_view row) const {
    // Each preparing thread splits its rows into storage of its own, kept
    // from row to row.
    thread_local std::vector<std::string_view> fields;
    // SplitCommaText gets this buffer along with `fields`, so both must live until Find has copied
    // what it needs.
    thread_local std::string unquoted;
    SplitCommaText(row, fields, unquoted);
    const Found found = Find(fields);
    const std::uint32_t codeLength = static_cast<std::uint32_t>(found.correction.code.size());
    // Fills all five leading bytes with the kind; the copy below then overwrites the last four
    // with the length. For Sure with "1000005" the code takes bytes 5 to 11 and the cell starts at
    // 12.
    std::string prepared(1 + sizeof codeLength, static_cast<char>(found.correction.kind));
    std::memcpy(prepared.data() + 1, &codeLength, sizeof codeLength);
    prepared += found.correction.code;
    prepared += found.cell;
    return prepared;
}

void ExportSuggestions::Take(std::string_view prepared) {
    found_.reset();
    std::uint32_t codeLength = 0;
    // Too short to hold the kind and the length, as the empty string is: `found_` stays empty and
    // the row is searched if the export asks.
    if (prepared.size() < 1 + sizeof codeLength) {
        return;
    }
    std::memcpy(&codeLength, prepared.data() + 1, sizeof codeLength);
    const std::string_view rest = prepared.substr(1 + sizeof codeLength);
    // The stored length marks where the code ends, so the cell needs no separator and may hold any
    // bytes.
    found_ = Found{
        std::string(rest.substr(codeLength)),
        {static_cast<RowCorrection::Kind>(prepared[0]), std::string(rest.substr(0, codeLength))}};
}

ExtraColumn ExportSuggestions::CandidatesColumn() {
    return {text::ToAnsi(u"郵便番号の候補"), [this](const std::vector<std::string_view>& fields) {
                if (!found_) {
                    found_ = Find(fields);
                }
                // Only the cell is moved out; with corrections, the rest waits in `found_` for
                // Correction.
                std::string cell = std::move(found_->cell);
                if (!corrections_) {
                    // No Correction call will follow, so the findings are dropped here, or the
                    // next row would get them.
                    found_.reset();
                }
                return cell;
            }};
}

RowCorrection ExportSuggestions::Correction(const std::vector<std::string_view>& fields) {
    // Still empty when the row was not prepared and the export did not ask for its cell.
    if (!found_) {
        found_ = Find(fields);
    }
    RowCorrection correction = std::move(found_->correction);
    // Clears the way for the next row. Without Take, this is what keeps one row's findings from
    // being used for another.
    found_.reset();
    return correction;
}

}  // namespace velkoria
