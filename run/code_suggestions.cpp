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
    using Kind = RowCorrection::Kind;
    if (!IsProblem(fields)) {
        return {};
    }
    if (std::optional<PostalCodeCandidate> sure =
            engine.SureCandidate(AddressParts(fields), Names(fields))) {
        if (PostalCodeDigits(fields[kPostalCodeCell]) == sure->code) {
            return {Kind::CodeIsRight};
        }
        return {Kind::Sure, std::move(sure->code)};
    }
    return {engine.SuggestPostalCodes(AddressParts(fields), Names(fields)).empty()
                ? Kind::NoCandidate
                : Kind::SeveralCandidates};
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

ExtraColumn CandidatesColumn(CheckProgram& engine) {
    return {text::ToAnsi(u"郵便番号の候補"),
            [&engine](const std::vector<std::string_view>& fields) {
                return CandidatesCell(Candidates(engine, fields));
            }};
}

}  // namespace velkoria
