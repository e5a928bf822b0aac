#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkoria::test_support {

// One row of a hand-made reference file; the other columns get plausible values.
struct ReferenceRow {
    std::u16string code;
    std::u16string prefecture;
    std::u16string city;
    std::u16string town;
};

// The rows in Japan Post's layout: 15 columns, text quoted, code page 932, CR LF.
std::string ReferenceFileBytes(const std::vector<ReferenceRow>& rows);

// Writes them as `programFolder`/data/KEN_ALL.CSV.
void WriteReferenceFile(const std::string& programFolder, const std::vector<ReferenceRow>& rows);

// One row of a hand-made JIGYOSYO.CSV; the other columns get plausible values.
struct BusinessRow {
    std::u16string code;
    std::u16string name;
    std::u16string prefecture;
    std::u16string city;
    std::u16string town;
    std::u16string rest;  // 小字名、丁目、番地等
};

// The rows in Japan Post's layout: 13 columns, text quoted, code page 932,
// CR LF.
std::string BusinessFileBytes(const std::vector<BusinessRow>& rows);

// Writes them as `programFolder`/data/JIGYOSYO.CSV.
void WriteBusinessFile(const std::string& programFolder, const std::vector<BusinessRow>& rows);

// The rows of a file in one of Japan Post's layouts (code page 932, CR LF),
// each cut into its fields. A row without its CR LF, or of another number of
// columns than `columns`, fails the calling test; such a row is left out.
std::vector<std::vector<std::string>> CsvRows(std::string_view csv, std::size_t columns);

}  // namespace velkoria::test_support
