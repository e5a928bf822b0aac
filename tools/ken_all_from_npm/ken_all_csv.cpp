/*
 * Formats rows as KEN_ALL lines of 15 columns, with readings looked up by area code. It goes
 * through the rows twice, because the mark for a code with several rows depends on rows that may
 * come later.
 */
#include "tools/ken_all_from_npm/ken_all_csv.h"

#include <map>

#include "text/cp932.h"
#include "text/unicode.h"

namespace ken_all_from_npm {
namespace {

// The code of before 1998: mostly the first five digits, or the first three
// where those end in 00.
std::string OldCode(const std::string& postalCode) {
    // "0608621" gives "06086", while "0600001" gives "060" and two spaces, keeping the width at
    // five.
    return postalCode.substr(3, 2) == "00" ? postalCode.substr(0, 3) + "  "
                                           : postalCode.substr(0, 5);
}

// A code without an entry leaves the reading empty instead of failing.
std::string KanaOf(const std::map<std::string, NamedArea>& areas, const std::string& code) {
    const auto found = areas.find(code);
    return found == areas.end() ? std::string() : found->second.kana;
}

}  // namespace

std::string QuotedField(std::string_view utf8) {
    std::string field = "\"";
    // Quotes are doubled after the conversion; a quote's byte is never part of a double-byte
    // character, so none is split.
    for (char c : text::ToAnsi(text::Utf8ToUtf16(utf8))) {
        field += c;
        if (c == '"') {
            field += c;
        }
    }
    return field + "\"";
}

std::string FormatKenAllCsv(const std::vector<KenAllRow>& rows, const ZipcodeLookupData& lookup) {
    std::map<std::string, int> townsPerCode;
    for (const auto& row : rows) {
        ++townsPerCode[row.postalCode];
    }
    std::string csv;
    for (const auto& row : rows) {
        // The first two digits of the city code select the prefecture: "01101" looks up "01".
        csv += row.cityCode + ',' + QuotedField(OldCode(row.postalCode)) + ',' +
               QuotedField(row.postalCode) + ',' +
               QuotedField(KanaOf(lookup.Prefectures(), row.cityCode.substr(0, 2))) + ',' +
               QuotedField(KanaOf(lookup.Cities(), row.cityCode)) + ',' + QuotedField("") + ',' +
               QuotedField(row.prefecture) + ',' + QuotedField(row.city) + ',' +
               QuotedField(row.town) + ",0,0,0," + (townsPerCode[row.postalCode] > 1 ? "1" : "0") +
               ",0,0\r\n";
    }
    return csv;
}

}  // namespace ken_all_from_npm
