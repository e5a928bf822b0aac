#include "postal/business_index.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "postal/code_table.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

// A field longer than this is cut: no real one comes near it.
std::uint16_t FieldLength(std::string_view field) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(field.size(), UINT16_MAX));
}

}  // namespace

BusinessIndex::BusinessIndex(std::string text) : text_(std::move(text)) {
    // Room for the rows of the shortest lines there can be, which costs no
    // memory until it is used and spares the copies of a growing list.
    const std::size_t mostRows = text_.size() / 64 + 1;
    rows_.reserve(mostRows);
    codes_.reserve(mostRows);
}

std::uint32_t BusinessIndex::Keep(std::string_view field) {
    const char* const begin = text_.data();
    const std::less_equal<const char*> notAfter;
    if (notAfter(begin, field.data()) &&
        notAfter(field.data() + field.size(), begin + text_.size())) {
        return static_cast<std::uint32_t>(field.data() - begin);
    }
    const auto offset = static_cast<std::uint32_t>(text_.size() + copied_.size());
    copied_ += field;
    return offset;
}

std::string_view BusinessIndex::View(std::uint32_t offset, std::uint16_t length) const {
    if (offset < text_.size()) {
        return std::string_view(text_).substr(offset, length);
    }
    return std::string_view(copied_).substr(offset - text_.size(), length);
}

void BusinessIndex::Add(std::string_view code, const BusinessRow& row) {
    const std::optional<std::uint32_t> number = SevenDigits(code);
    if (!number) {
        return;
    }
    StoredRow stored;
    const std::string_view fields[] = {code,     row.prefecture, row.city,
                                       row.town, row.rest,       row.name};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        stored.lengths[f] = FieldLength(fields[f]);
        stored.offsets[f] = Keep(fields[f].substr(0, stored.lengths[f]));
    }
    codes_.push_back(*number);
    rows_.push_back(stored);
}

void BusinessIndex::Finish() {
    // The file comes in order of local government codes, not of postal
    // codes. Each code and its row in one number sort by code, then row.
    std::vector<std::uint64_t> byCode(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        byCode[row] = std::uint64_t{codes_[row]} << 32 | row;
    }
    std::sort(byCode.begin(), byCode.end());
    rowsByCode_.resize(byCode.size());
    for (std::size_t i = 0; i < byCode.size(); ++i) {
        codes_[i] = static_cast<std::uint32_t>(byCode[i] >> 32);
        rowsByCode_[i] = static_cast<Id>(byCode[i]);
    }
    copied_.shrink_to_fit();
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
    return View(rows_[row].offsets[0], rows_[row].lengths[0]);
}

BusinessRow BusinessIndex::Row(Id row) const {
    const StoredRow& r = rows_[row];
    return {View(r.offsets[1], r.lengths[1]), View(r.offsets[2], r.lengths[2]),
            View(r.offsets[3], r.lengths[3]), View(r.offsets[4], r.lengths[4]),
            View(r.offsets[5], r.lengths[5])};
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
