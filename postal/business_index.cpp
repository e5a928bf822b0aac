#include "postal/business_index.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "text/cp932.h"

namespace velkoria {
namespace {

constexpr std::uint32_t kCodeLength = 7;

std::optional<std::uint32_t> SevenDigits(std::string_view code) {
    if (code.size() != kCodeLength) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : code) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

// A field longer than this is cut: no real one comes near it.
std::uint16_t FieldLength(std::string_view field) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(field.size(), UINT16_MAX));
}

}  // namespace

void BusinessIndex::Add(std::string_view code, const BusinessRow& row) {
    const std::optional<std::uint32_t> number = SevenDigits(code);
    if (!number) {
        return;
    }
    StoredRow stored;
    stored.offset = static_cast<std::uint32_t>(text_.size());
    text_ += code;
    const std::string_view fields[] = {row.prefecture, row.city, row.town, row.rest, row.name};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        stored.lengths[f] = FieldLength(fields[f]);
        text_.append(fields[f].substr(0, stored.lengths[f]));
    }
    codes_.push_back(*number);
    rows_.push_back(stored);
}

void BusinessIndex::Finish() {
    rowsByCode_.resize(rows_.size());
    std::iota(rowsByCode_.begin(), rowsByCode_.end(), Id{0});
    // The file comes in order of local government codes, not of postal codes.
    std::stable_sort(rowsByCode_.begin(), rowsByCode_.end(),
                     [this](Id a, Id b) { return codes_[a] < codes_[b]; });
    std::vector<std::uint32_t> sorted(rowsByCode_.size());
    for (std::size_t i = 0; i < rowsByCode_.size(); ++i) {
        sorted[i] = codes_[rowsByCode_[i]];
    }
    codes_.swap(sorted);
    text_.shrink_to_fit();
    rows_.shrink_to_fit();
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

std::string_view BusinessIndex::View(std::uint32_t offset, std::uint32_t length) const {
    return std::string_view(text_).substr(offset, length);
}

std::string_view BusinessIndex::Code(Id row) const { return View(rows_[row].offset, kCodeLength); }

BusinessRow BusinessIndex::Row(Id row) const {
    const StoredRow& stored = rows_[row];
    std::string_view fields[5];
    std::uint32_t at = stored.offset + kCodeLength;
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        fields[f] = View(at, stored.lengths[f]);
        at += stored.lengths[f];
    }
    return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

void AppendBusinessAddress(std::string& out, const BusinessRow& row) {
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
