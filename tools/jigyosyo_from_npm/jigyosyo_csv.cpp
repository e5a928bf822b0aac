/*
 * Writes each business row as one CSV line, leaving quoting and code page 932 to QuotedField.
 */
#include "tools/jigyosyo_from_npm/jigyosyo_csv.h"

#include "tools/ken_all_from_npm/ken_all_csv.h"

namespace jigyosyo_from_npm {

std::string FormatJigyosyoCsv(const std::vector<BusinessRow>& rows) {
    using ken_all_from_npm::QuotedField;
    std::string csv;
    for (const BusinessRow& row : rows) {
        // The line starts with a comma because column 1 is empty and unquoted; the closing ",,,"
        // likewise makes columns 11 to 13.
        csv += ',' + QuotedField("") + ',' + QuotedField(row.name) + ',' +
               QuotedField(row.prefecture) + ',' + QuotedField(row.city) + ',' +
               QuotedField(row.town) + ',' + QuotedField(row.rest) + ',' +
               QuotedField(row.postalCode) + ',' + QuotedField("") + ',' + QuotedField("") +
               ",,,\r\n";
    }
    return csv;
}

}  // namespace jigyosyo_from_npm
