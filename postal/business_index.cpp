/*
 * Keeps the business rows in one block of text and finds them by postal code. Rows are added one
 * by one, then Finish sorts the codes beside their row numbers, and only after that can RowsOf
 * find them by binary search. The row numbers it returns lead through each row's offset and
 * lengths back to its fields, raw or in canonical form.
 */
#include "postal/business_index.h"

#include <algorithm>
#include <optional>

#include "postal/code_table.h"
#include "text/cp932.h"

namespace velkoria {

void BusinessIndex::Reserve(std::size_t expectedRows, std::size_t expectedBytes) {
    rows_.reserve(expectedRows);
    codes_.reserve(expectedRows);
    text_.reserve(expectedBytes);
}

void BusinessIndex::Add(std::string_view code, const BusinessRow& row) {
    const std::optional<std::uint32_t> number = SevenDigits(code);
    const std::string_view fields[] = {code,     row.prefecture, row.city,
                                       row.town, row.rest,       row.name};
    // The lengths are kept in 16 bits. A refused row is dropped before anything is stored, so
    // rows_ and codes_ stay in step.
    if (!number || std::any_of(std::begin(fields), std::end(fields),
                               [](std::string_view f) { return f.size() > UINT16_MAX; })) {
        return;
    }
    StoredRow stored;
    stored.offset = static_cast<std::uint32_t>(text_.size());
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        stored.lengths[f] = static_cast<std::uint16_t>(fields[f].size());
        text_.append(fields[f]);
    }
    codes_.push_back(*number);
    rows_.push_back(stored);
}

// Until here codes_[i] belongs to rows_[i]; afterwards it belongs to rowsByCode_[i], so a second
// call would pair codes with the wrong rows.
void BusinessIndex::Finish() {
    // The file comes in order of local government codes, not of postal
    // codes. Each code and its row in one number sort by code, then row.
    std::vector<std::uint64_t> byCode(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // Code 0600001 in row 3 becomes 600001 in the upper half and 3 in the lower, so rows of
        // one code keep the file's order.
        byCode[row] = std::uint64_t{codes_[row]} << 32 | row;
    }
    std::sort(byCode.begin(), byCode.end());
    rowsByCode_.resize(byCode.size());
    for (std::size_t i = 0; i < byCode.size(); ++i) {
        codes_[i] = static_cast<std::uint32_t>(byCode[i] >> 32);
        rowsByCode_[i] = static_cast<Id>(byCode[i]);
    }
}

std::span<const BusinessIndex::Id> BusinessIndex::RowsOf(std::string_view code) const {
    const std::optional<std::uint32_t> number = SevenDigits(code);
    if (!number) {
        return {};
    }
    const auto [first, last] = std::equal_range(codes_.begin(), codes_.end(), *number);
    return std::span<const Id>(rowsByCode_)
        .subspan(static_cast<std::size_t>(first - codes_.begin()),
                 static_cast<std::size_t>(last - first));
}

std::string_view BusinessIndex::Code(Id row) const {
    return std::string_view(text_).substr(rows_[row].offset, rows_[row].lengths[0]);
}

// The views point into text_, so they hold only while the index lives and is not added to.
BusinessRow BusinessIndex::Row(Id row) const {
    const StoredRow& stored = rows_[row];
    std::string_view fields[5];
    // The code comes first in the row's text, so the fields start after it and lengths[0] is
    // skipped.
    std::size_t at = stored.offset + stored.lengths[0];
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        fields[f] = std::string_view(text_).substr(at, stored.lengths[f + 1]);
        at += stored.lengths[f + 1];
    }
    return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

BusinessFields BusinessIndex::Fields(Id row) const {
    const BusinessRow raw = Row(row);
    const auto canonical = [](std::string_view field) {
        return text::CanonicalAnsi(std::string(field));
    };
    return {canonical(raw.prefecture), canonical(raw.city), canonical(raw.town),
            canonical(raw.rest), canonical(raw.name)};
}

void AppendBusinessAddress(std::string& out, const BusinessFields& row) {
    // Converted once, on the first call.
    static const std::string open = text::ToAnsi(u"【");
    static const std::string close = text::ToAnsi(u"】");
    out += row.prefecture;
    out += row.city;
    out += row.town;
    out += row.rest;
    if (!row.name.empty()) {
        out += open;
        out += row.name;
        out += close;
    }
}

}  // namespace velkoria
