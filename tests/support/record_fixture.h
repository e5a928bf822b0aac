#pragma once

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/address_record.h"
#include "diagnosis/diagnosis.h"
#include "diagnosis/postal_code_candidates.h"

// Records and address parts as tests write them, in UTF-16, for the engine,
// which takes code page 932.
namespace velkoria::test_support {

// Up to four address parts; the rest empty.
std::array<std::string, 4> Parts(std::initializer_list<std::u16string_view> parts);

// A record of a postal code and up to four address parts.
AddressRecord Record(std::u16string_view code, std::initializer_list<std::u16string_view> parts);

// The codes of the candidates, in order.
std::vector<std::string> Codes(const std::vector<PostalCodeCandidate>& candidates);

// A record judged `verdict` against the reference address `reference`.
Diagnosis Judged(Verdict verdict, std::u16string_view reference);

}  // namespace velkoria::test_support

namespace velkoria {

// How a failed expectation shows a diagnosis: in UTF-8.
void PrintTo(const Diagnosis& diagnosis, std::ostream* os);

}  // namespace velkoria
