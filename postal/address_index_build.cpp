/*
 * Passes over the postal lookup's rows once, filing each under its town's head or under the city
 * alone, and finishes the index after the last row, before handing it to the caller.
 */
#include "postal/address_index_build.h"

#include "postal/reference_address.h"
#include "postal/town_head.h"

namespace velkoria {

AddressIndex BuildAddressIndex(PostalLookup& lookup) {
    AddressIndex index;
    lookup.ForEachRow([&index](const ReferenceRow& row) {
        const std::string_view head = TownHead(row.town);
        if (head.empty() || IsRestOfMunicipality(row.town)) {
            index.AddCityRow(row.prefecture, row.city, row.town, row.code);
        } else {
            index.AddTownRow(row.prefecture, row.city, head, row.town, row.code);
        }
    });
    index.Finish();
    return index;
}

}  // namespace velkoria
