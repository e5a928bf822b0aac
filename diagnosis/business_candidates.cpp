/*
 * Finds businesses named in a record and offers their postal codes as candidates. BusinessNames
 * lays out each row's name and city in one string and files the names under their first bytes;
 * BusinessCandidates walks the record's text, asks NamesAt at each character, then filters, sorts
 * and trims the rows. MergeBusinessCandidates puts the result between two parts of another ranked
 * list. Row numbers link the names to the index, so both must come from the same BusinessIndex.
 */
#include "diagnosis/business_candidates.h"

#include <algorithm>
#include <cstring>

#include "diagnosis/text_normalisation.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using Id = BusinessIndex::Id;

constexpr std::string_view kIdeographicSpace = "\x81\x40";

bool HasCode(const std::vector<PostalCodeCandidate>& candidates, std::string_view code) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const PostalCodeCandidate& c) { return c.code == code; });
}

}  // namespace

// Steps by whole characters, because a two-byte character may end in 0x81, and with a following
// "@" (0x40) that would look like an ideographic space.
std::string WithoutSpaces(std::string_view widened) {
    std::string out;
    out.reserve(widened.size());
    for (std::size_t at = 0; at < widened.size();) {
        const std::size_t length = text::AnsiCharacterLength(widened, at);
        const std::string_view character = widened.substr(at, length);
        if (character != kIdeographicSpace && character != " ") {
            out += character;
        }
        at += length;
    }
    return out;
}

namespace {

// A name shorter than this (one character) is no name a record is searched
// for. Names are at full width, so their keys are of two, three or four
// characters: a name of an odd number of bytes is keyed by the characters
// before its last byte.
constexpr std::size_t kShortestKey = 4;
constexpr std::size_t kLongestKey = 8;

// Caps the length at eight bytes and clears the lowest bit: 5 gives 4, 6 stays 6, 11 gives 8.
std::size_t KeyLength(std::size_t nameLength) {
    return std::min(nameLength, kLongestKey) & ~std::size_t{1};
}

// Bytes past `length` stay zero, so a short key still fills a whole number. The caller must keep
// `at + length` within the text and `length` at eight or less.
std::uint64_t KeyOf(std::string_view text, std::size_t at, std::size_t length) {
    std::uint64_t key = 0;
    std::memcpy(&key, text.data() + at, length);
    return key;
}

// Keeps the top 16 bits of the product, so the result is 0 to 65535 and fits the bitset. Different
// keys may share a bit.
std::size_t BitOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 48);
}

// Whether the row's prefecture and city, as one text, hold `name` (at full
// width, without spaces), character by character.
bool SpellsName(const BusinessRow& row, std::string_view name) {
    const std::string place =
        WithoutSpaces(text::CanonicalAnsi(std::string(row.prefecture) + std::string(row.city)));
    // Only character starts are compared, so a match cannot begin in the middle of a two-byte
    // character. In 兵庫県豊岡市 the name 豊岡市 is found at byte 6.
    for (std::size_t at = 0; at + name.size() <= place.size();
         at += text::AnsiCharacterLength(place, at)) {
        if (place.compare(at, name.size(), name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

BusinessNames::BusinessNames(const BusinessIndex& index)
    : mayStart_(std::make_unique<std::bitset<65536>>()) {
    const auto count = static_cast<Id>(index.RowCount());
    const auto canonical = [](std::string_view field) {
        return text::CanonicalAnsi(std::string(field));
    };
    nameStarts_.reserve(count + 1);
    cityStarts_.reserve(count);
    for (Id row = 0; row < count; ++row) {
        const BusinessRow fields = index.Row(row);
        // Name and city are written back to back: the name ends where the city starts, and the
        // city ends where the next row's name starts.
        nameStarts_.push_back(static_cast<std::uint32_t>(text_.size()));
        const std::string name = WithoutSpaces(ToFullWidth(canonical(fields.name)));
        text_ += name;
        cityStarts_.push_back(static_cast<std::uint32_t>(text_.size()));
        text_ += WithoutSpaces(canonical(fields.city));
        // A shorter name gets no key and is never found, but its text and offsets are still
        // stored, so that row numbers keep indexing both offset lists.
        if (name.size() >= kShortestKey) {
            starts_.push_back({KeyOf(name, 0, KeyLength(name.size())), row});
            mayStart_->set(BitOf(starts_.back().key));
        }
    }
    // The extra entry closes the last row's city; City reads it as `nameStarts_[row + 1]`.
    nameStarts_.push_back(static_cast<std::uint32_t>(text_.size()));
    // NamesAt searches by halving, which needs the keys in order.
    std::sort(starts_.begin(), starts_.end(), [](const Start& a, const Start& b) {
        return a.key != b.key ? a.key < b.key : a.row < b.row;
    });
}

// Tries the keys of 4, 6 and 8 bytes that begin at `at`. Each name is filed under one key only, so
// a call adds a row at most once. `at` must not lie past the end of the text, or `left` would wrap
// round.
void BusinessNames::NamesAt(std::string_view text, std::size_t at, std::vector<Id>& found) const {
    const std::size_t left = text.size() - at;
    for (std::size_t length = kShortestKey; length <= std::min(left, kLongestKey); length += 2) {
        const std::uint64_t key = KeyOf(text, at, length);
        // A clear bit proves that no name has this key; a set bit may come from another key, so
        // the search below still decides.
        if (!mayStart_->test(BitOf(key))) {
            continue;
        }
        const auto first =
            std::lower_bound(starts_.begin(), starts_.end(), key,
                             [](const Start& s, std::uint64_t k) { return s.key < k; });
        for (auto s = first; s != starts_.end() && s->key == key; ++s) {
            const std::string_view name = SearchName(s->row);
            // The key covers eight bytes at most and leaves out the last byte of an odd-length
            // name, so the whole name is compared. A name longer than the remaining text does not
            // match.
            if (text.compare(at, name.size(), name) == 0) {
                found.push_back(s->row);
            }
        }
    }
}

// The view points into `text_` and holds only as long as this object does.
std::string_view BusinessNames::SearchName(Id row) const {
    return std::string_view(text_).substr(nameStarts_[row], cityStarts_[row] - nameStarts_[row]);
}

std::string_view BusinessNames::City(Id row) const {
    return std::string_view(text_).substr(cityStarts_[row],
                                          nameStarts_[row + 1] - cityStarts_[row]);
}

std::vector<PostalCodeCandidate> BusinessCandidates(const BusinessIndex& index,
                                                    const BusinessNames& names,
                                                    const std::array<std::string, 4>& widenedParts,
                                                    const std::array<std::string, 2>& widenedNames,
                                                    std::size_t limit) {
    // Where a name may stand: each name, both names together, each part, one
    // after the other with a line break between, which no name holds.
    std::string address;
    for (const std::string& part : widenedParts) {
        address += '\n';
        address += WithoutSpaces(part);
    }
    const std::string firstName = WithoutSpaces(widenedNames[0]);
    const std::string secondName = WithoutSpaces(widenedNames[1]);
    // The two names are also joined without a break, so that a business name split over both
    // fields is found.
    const std::string texts =
        firstName + '\n' + secondName + '\n' + firstName + secondName + address;
    // `address` is the tail of `texts`, so any position from here on lies in an address part, not
    // in a name.
    const std::size_t addressStart = texts.size() - address.size();

    std::vector<Id> rows;
    std::vector<Id> found;
    for (std::size_t at = 0; at + 1 < texts.size(); at += text::AnsiCharacterLength(texts, at)) {
        found.clear();
        names.NamesAt(texts, at, found);
        for (const Id row : found) {
            // A business named as its prefecture or city is (a city hall named
            // 豊岡市) is named by every address there: only the record's
            // names point to it.
            if (at >= addressStart && SpellsName(index.Row(row), names.SearchName(row))) {
                continue;
            }
            // The city is looked for in the address alone, so a city that shows only in the
            // record's names does not count. The second test drops repeats: a name in the first
            // field shows again in the joined text.
            if (address.find(names.City(row)) != std::string::npos &&
                std::find(rows.begin(), rows.end(), row) == rows.end()) {
                rows.push_back(row);
            }
        }
    }
    // Rows equal in both length and code keep the order they were found in, so the first one found
    // supplies the address for that code.
    std::stable_sort(rows.begin(), rows.end(), [&](Id a, Id b) {
        const std::size_t lengthA = names.SearchName(a).size();
        const std::size_t lengthB = names.SearchName(b).size();
        return lengthA != lengthB ? lengthA > lengthB : index.Code(a) < index.Code(b);
    });
    std::vector<PostalCodeCandidate> candidates;
    for (const Id row : rows) {
        if (candidates.size() >= limit) {
            break;
        }
        if (HasCode(candidates, index.Code(row))) {
            continue;
        }
        std::string reference;
        AppendBusinessAddress(reference, index.Fields(row));
        candidates.push_back({std::string(index.Code(row)), std::move(reference)});
    }
    return candidates;
}

// Each code keeps the entry that is added first. With ranked A, B, C, one named town, business
// codes B, D and a limit of 3, the result is A, B, D, and B carries the business's address.
std::vector<PostalCodeCandidate> MergeBusinessCandidates(
    std::vector<PostalCodeCandidate> ranked, std::size_t namedTowns,
    const std::vector<PostalCodeCandidate>& business, std::size_t limit) {
    std::vector<PostalCodeCandidate> merged;
    const auto add = [&](const PostalCodeCandidate& candidate) {
        if (merged.size() < limit && !HasCode(merged, candidate.code)) {
            merged.push_back(candidate);
        }
    };
    // `namedTowns` may exceed the list's size; without the cap the iterators below would run past
    // the end.
    const std::size_t named = std::min(namedTowns, ranked.size());
    std::for_each(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(named), add);
    std::for_each(business.begin(), business.end(), add);
    std::for_each(ranked.begin() + static_cast<std::ptrdiff_t>(named), ranked.end(), add);
    return merged;
}

}  // namespace velkoria
