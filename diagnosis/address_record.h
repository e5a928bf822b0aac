#pragma once

#include <array>
#include <string>

namespace velkoria {

// One address-book record as the diagnosis sees it, in code page 932: the
// postal code as written and address parts 1 to 4 (empty when not chosen).
struct AddressRecord {
    std::string postalCode;
    std::array<std::string, 4> addressParts;
};

}  // namespace velkoria
