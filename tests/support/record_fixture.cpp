/*
 * Turns the UTF-16 text of tests into code page 932 for records and diagnoses, and turns diagnoses
 * back into UTF-8 for failure messages.
 */
#include "tests/support/record_fixture.h"

#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria::test_support {

std::array<std::string, 4> Parts(std::initializer_list<std::u16string_view> parts) {
    // The strings start empty, so two given parts leave the last two empty.
    std::array<std::string, 4> ansi;
    size_t i = 0;
    for (std::u16string_view part : parts) {
        ansi[i++] = text::ToAnsi(part);
    }
    return ansi;
}

AddressRecord Record(std::u16string_view code, std::initializer_list<std::u16string_view> parts) {
    return {text::ToAnsi(code), Parts(parts)};
}

std::vector<std::string> Codes(const std::vector<PostalCodeCandidate>& candidates) {
    std::vector<std::string> codes;
    for (const PostalCodeCandidate& candidate : candidates) {
        codes.push_back(candidate.code);
    }
    return codes;
}

// Members not named here keep their defaults.
Diagnosis Judged(Verdict verdict, std::u16string_view reference) {
    return {.verdict = verdict, .referenceAddress = text::ToAnsi(reference)};
}

}  // namespace velkoria::test_support

namespace velkoria {

// Stands in the namespace of Diagnosis because GoogleTest finds PrintTo by the argument's type. A
// failed diagnosis is shown without its verdict and reference.
void PrintTo(const Diagnosis& diagnosis, std::ostream* os) {
    if (diagnosis.failed) {
        *os << "a reported failure";
        return;
    }
    *os << text::Utf16ToUtf8(text::FromAnsi(VerdictText(diagnosis.verdict))) << " against \""
        << text::Utf16ToUtf8(text::FromAnsi(diagnosis.referenceAddress)) << "\"";
}

}  // namespace velkoria
