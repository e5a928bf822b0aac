#pragma once

#include "postal/address_index.h"
#include "postal/postal_lookup.h"

namespace velkoria {

// The reverse index of the postal index that `lookup` reads:
// each row under its prefecture, its city and the head of its town, the
// texts the diagnosis looks for in an address. A row that stands for the
// rest of its city ("以下に掲載がない場合"), or whose town has no head, goes
// under its city alone. Throws platform::Exception as a lookup would.
AddressIndex BuildAddressIndex(PostalLookup& lookup);

}  // namespace velkoria
