#include "run/code_suggestions.h"

#include <algorithm>

#include "check/check_program.h"
#include "diagnosis/text_normalisation.h"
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
        if (kFirstAddressCell + part < fields.size()) {
            parts[part] = fields[kFirstAddressCell + part];
        }
    }
    return parts;
}

// The name and the second name: cells 1 and 2.
template <typename Field>
std::array<std::string, 2> Names(const std::vector<Field>& fields) {
    return {std::string(fields[0]), std::string(fields[1])};
}

// Whether the row is one whose code the candidates are for.
template <typename Field>
bool IsProblem(const std::vector<Field>& fields) {
    const std::optional<Verdict> verdict = ResultRowVerdict(fields);
    return verdict && ExportIncludes(ExportChoice::ConversionErrorOrMismatch, verdict);
}

template <typename Field>
std::vector<PostalCodeCandidate> Candidates(CheckProgram& engine,
                                            const std::vector<Field>& fields) {
    if (!IsProblem(fields)) {
        return {};
    }
    return engine.SuggestPostalCodes(AddressParts(fields), Names(fields));
}

// What the corrected copy does with a problem row, given what was found for it.
RowCorrection CorrectionOf(const CheckProgram::Suggestions& found,
                           const std::vector<std::string_view>& fields) {
    using Kind = RowCorrection::Kind;
    if (found.sure) {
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
    return Candidates(engine, fields);
}

RowCorrection ResultRowCorrection(CheckProgram& engine,
                                  const std::vector<std::string_view>& fields) {
    if (!IsProblem(fields)) {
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

ExtraColumn ExportSuggestions::CandidatesColumn() {
    return {text::ToAnsi(u"郵便番号の候補"), [this](const std::vector<std::string_view>& fields) {
                if (!corrections_) {
                    return CandidatesCell(Candidates(engine_, fields));
                }
                if (!IsProblem(fields)) {
                    pending_ = RowCorrection{};
                    return std::string();
                }
                const CheckProgram::Suggestions found =
                    engine_.SuggestWithSureCandidate(AddressParts(fields), Names(fields));
                pending_ = CorrectionOf(found, fields);
                return CandidatesCell(found.candidates);
            }};
}

RowCorrection ExportSuggestions::Correction(const std::vector<std::string_view>& fields) {
    if (pending_) {
        const RowCorrection correction = std::move(*pending_);
        pending_.reset();
        return correction;
    }
    return ResultRowCorrection(engine_, fields);
}

}  // namespace velkoria
