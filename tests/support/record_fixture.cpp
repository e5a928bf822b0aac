#include "tests/support/record_fixture.h"

#include "text/cp932.h"

namespace velkoria::testing {

std::array<std::string, 4> Parts(std::initializer_list<std::u16string_view> parts) {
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

}  // namespace velkoria::testing
