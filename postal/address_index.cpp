/*
 * Builds and searches the tables that lead from names in an address to rows and codes. Added rows
 * wait in pending_ until another city begins or Finish() is called; FinishCity() then groups them
 * by town key and appends them to the shared arrays. Finish() closes the last city and builds the
 * tables of first bytes, so the searches are for afterwards. A search takes the two bytes at a
 * position, lets a bit table turn away most misses, and compares the full names that remain.
 * Names, codes and towns are offsets into text_.
 */
#include "postal/address_index.h"

#include <algorithm>
#include <limits>

namespace velkoria {
namespace {

// Marks an empty slot in townSlots_, where town ids start from 0.
constexpr AddressIndex::Id kNoSlot = std::numeric_limits<AddressIndex::Id>::max();
constexpr std::uint32_t kKeyCount = 1u << 16;
// Row keeps its two lengths in 16 bits, so a longer field can't be stored.
constexpr size_t kLongestField = std::numeric_limits<std::uint16_t>::max();

// The first byte is the high one: 0x93 0x8C gives 0x938C. The casts to unsigned keep bytes from
// 0x80 up from turning negative. The caller makes sure that at + 1 is inside the text.
std::uint16_t FirstTwoBytes(std::string_view text, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[at]) << 8 |
                                      static_cast<unsigned char>(text[at + 1]));
}

// Where each of `count` groups starts among items that `groupOf` sorts into
// them, and the items in that order, each group in the order they came.
template <typename GroupOf>
std::vector<AddressIndex::Id> CountingOrder(size_t items, size_t count, GroupOf groupOf,
                                            std::vector<AddressIndex::Id>& firstOfGroup) {
    // Counts go one place further on, so that the running sum turns them into starts. Groups 1, 0,
    // 1 with count 2 give 0, 1, 2, then starts 0, 1, 3 and the order 1, 0, 2. The last entry is
    // the number of items, so group g always ends at entry g + 1.
    firstOfGroup.assign(count + 1, 0);
    for (size_t item = 0; item < items; ++item) {
        ++firstOfGroup[groupOf(item) + 1];
    }
    for (size_t group = 0; group < count; ++group) {
        firstOfGroup[group + 1] += firstOfGroup[group];
    }
    std::vector<AddressIndex::Id> order(items);
    // A copy moves on as items are placed; firstOfGroup itself must still hold the starts for the
    // caller.
    std::vector<AddressIndex::Id> next(firstOfGroup.begin(), firstOfGroup.end() - 1);
    for (size_t item = 0; item < items; ++item) {
        order[next[groupOf(item)]++] = static_cast<AddressIndex::Id>(item);
    }
    return order;
}

}  // namespace

AddressIndex::Text AddressIndex::Keep(std::string_view text) {
    const Text kept{static_cast<std::uint32_t>(text_.size()),
                    static_cast<std::uint32_t>(text.size())};
    text_.append(text);
    return kept;
}

// The view points into text_ and holds only until text_ next grows or is shrunk.
std::string_view AddressIndex::View(Text text) const {
    return std::string_view(text_).substr(text.offset, text.length);
}

AddressIndex::Id AddressIndex::CityId(std::string_view prefecture, std::string_view city) {
    // Only the latest city is compared, so the usual row of the same city costs two string
    // comparisons and no lookup.
    if (!cities_.empty() && cityName_ == city && cityPrefecture_ == prefecture) {
        return static_cast<Id>(cities_.size() - 1);
    }
    if (!cities_.empty()) {
        // Must come before the new city is pushed: FinishCity() gives the pending rows to the last
        // city in cities_.
        FinishCity();
    }
    // The id offered is the next free one; a prefecture met before keeps its first id, and its
    // name is stored once.
    const auto [known, added] =
        prefectureIds_.try_emplace(std::string(prefecture), static_cast<Id>(prefectures_.size()));
    if (added) {
        prefectures_.push_back(Keep(prefecture));
    }
    cities_.push_back({known->second, Keep(city), {}, {}});
    cityPrefecture_ = prefecture;
    cityName_ = city;
    return static_cast<Id>(cities_.size() - 1);
}

void AddressIndex::AddRow(std::string_view prefecture, std::string_view city,
                          std::string_view townKey, std::string_view town, std::string_view code) {
    // Dropped before CityId(), so such a row neither opens a city nor closes the one being added.
    if (code.size() > kLongestField || town.size() > kLongestField) {
        return;  // no line of a real work file
    }
    // Comes before the row is queued, since a change of city empties pending_ into the city
    // before.
    CityId(prefecture, city);
    const Row row{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint16_t>(code.size()),
                  static_cast<std::uint16_t>(town.size())};
    text_.append(code);
    text_.append(town);
    // The key is nearly always the start of the town, kept with it.
    Text key;
    if (!townKey.empty()) {
        // A key inside the town shares its bytes. With the row at offset 100, a 7-byte code and
        // the key at the town's start, the key's offset is 107. A key not found there is stored
        // separately.
        const size_t within = town.find(townKey);
        key = within == std::string_view::npos
                  ? Keep(townKey)
                  : Text{row.offset + row.codeLength + static_cast<std::uint32_t>(within),
                         static_cast<std::uint32_t>(townKey.size())};
    }
    pending_.push_back({row, key});
}

void AddressIndex::AddTownRow(std::string_view prefecture, std::string_view city,
                              std::string_view townKey, std::string_view town,
                              std::string_view code) {
    AddRow(prefecture, city, townKey, town, code);
}

void AddressIndex::AddCityRow(std::string_view prefecture, std::string_view city,
                              std::string_view town, std::string_view code) {
    // The empty key is what marks a row of the whole city in FinishCity().
    AddRow(prefecture, city, {}, town, code);
}

size_t AddressIndex::ScopedStartTable::BitOf(Id scope, std::uint16_t key) const {
    // Scope and key form one number without overlap, the key in the low 16 bits. The
    // multiplication spreads it, and the shift keeps the top bits, as many as mayStart has been
    // sized for.
    return static_cast<size_t>(
        ((static_cast<std::uint64_t>(scope) << 16 | key) * 0x9E3779B97F4A7C15u) >> hashShift);
}

void AddressIndex::ScopedStartTable::MarkStarts() {
    // Eight bits a name keep the bits that are set by chance few.
    int bits = 6;
    // Doubles from 64 bits, one full word, so the table is never empty. 100 names need 800 bits
    // and get 1024: bits is 10, hashShift 54 and mayStart 16 words.
    while ((size_t{1} << bits) < 8 * starts.size()) {
        ++bits;
    }
    // Must be set before the loop below, which calls BitOf(); searches use the same shift.
    hashShift = 64 - bits;
    mayStart.assign((size_t{1} << bits) / 64, 0);
    for (Id scope = 0; scope + 1 < firstOfScope.size(); ++scope) {
        for (Id start = firstOfScope[scope]; start < firstOfScope[scope + 1]; ++start) {
            const size_t bit = BitOf(scope, starts[start].key);
            mayStart[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
}

template <typename Name>
AddressIndex::StartTable AddressIndex::Starts(Id count, Name name) {
    StartTable table;
    std::vector<Id> named;
    for (Id id = 0; id < count; ++id) {
        // FirstTwoBytes() reads two bytes, so shorter names are left out here.
        if (name(id).size() >= 2) {
            named.push_back(id);
        }
    }
    table.ids = CountingOrder(
        named.size(), kKeyCount, [&](size_t i) { return FirstTwoBytes(name(named[i]), 0); },
        table.firstOf);
    table.starts.assign(kKeyCount / 64, 0);
    for (Id& id : table.ids) {
        // CountingOrder() gives positions in `named`; they become real ids here. Ids under one key
        // stay in rising order, because the counting keeps the order of its input.
        id = named[id];
        const std::uint16_t key = FirstTwoBytes(name(id), 0);
        table.starts[key / 64] |= std::uint64_t{1} << (key % 64);
    }
    return table;
}

// Works on the last city in cities_ and must run once for each city, in id order, because the
// position in firstOfScope is the city's id. It adds nothing to text_, so the views it compares
// stay good throughout.
void AddressIndex::FinishCity() {
    const Id city = static_cast<Id>(cities_.size() - 1);
    if (cityTownStarts_.firstOfScope.empty()) {
        // The first scope starts at 0; each city then adds only its end.
        cityTownStarts_.firstOfScope.push_back(0);
    }
    const auto byCode = [this](const Row& a, const Row& b) {
        return std::string_view(text_).substr(a.offset, a.codeLength) <
               std::string_view(text_).substr(b.offset, b.codeLength);
    };
    const auto sortByCode = [&](Rows rows) {
        if (rows.count > 1) {
            // Stable, so rows with the same code stay in the order they came.
            std::stable_sort(rows_.begin() + rows.first, rows_.begin() + rows.first + rows.count,
                             byCode);
        }
        return rows;
    };

    // Rows of the whole city go in first and the towns' rows after them, so that each group is one
    // unbroken run that a first and a count can describe.
    const Id firstRow = static_cast<Id>(rows_.size());
    for (const PendingRow& p : pending_) {
        if (p.key.length == 0) {
            rows_.push_back(p.row);
        }
    }
    cities_[city].rows = sortByCode({firstRow, static_cast<Id>(rows_.size()) - firstRow});

    // The city's towns by key, in the order they came, through a table of
    // slots at most half full.
    size_t slotCount = 16;
    // A power of two lets the mask below stand in for a remainder. 9 pending rows need 18 slots
    // and get 32. As at least half stay empty, the probing always meets an empty slot and ends.
    while (slotCount < 2 * pending_.size()) {
        slotCount *= 2;
    }
    townSlots_.assign(slotCount, kNoSlot);
    const Id firstTown = static_cast<Id>(towns_.size());
    std::vector<Id> townRows;  // pending rows of towns
    std::vector<Id> townOf;    // their towns, counted from firstTown
    for (Id p = 0; p < pending_.size(); ++p) {
        const Text key = pending_[p].key;
        if (key.length == 0) {
            continue;
        }
        size_t at = std::hash<std::string_view>()(View(key)) & (slotCount - 1);
        // Steps past slots of other keys, wrapping at the end, to this key's slot or the first
        // empty one.
        while (townSlots_[at] != kNoSlot && TownKey(townSlots_[at]) != View(key)) {
            at = (at + 1) & (slotCount - 1);
        }
        if (townSlots_[at] == kNoSlot) {
            // The slot takes the id that the push on the next line creates.
            townSlots_[at] = static_cast<Id>(towns_.size());
            towns_.push_back({city, key, {}});
        }
        townRows.push_back(p);
        // Counted from 0 within the city, as CountingOrder() needs for its groups.
        townOf.push_back(townSlots_[at] - firstTown);
    }
    const Id townCount = static_cast<Id>(towns_.size()) - firstTown;
    cities_[city].towns = {firstTown, townCount};
    std::vector<Id> firstOfTown;
    const std::vector<Id> order = CountingOrder(
        townRows.size(), townCount, [&](size_t i) { return townOf[i]; }, firstOfTown);
    // firstOfTown counts from the city's first town row; base turns that into a position in rows_.
    const Id base = static_cast<Id>(rows_.size());
    for (const Id i : order) {
        rows_.push_back(pending_[townRows[i]].row);
    }
    for (Id town = 0; town < townCount; ++town) {
        towns_[firstTown + town].rows =
            sortByCode({base + firstOfTown[town], firstOfTown[town + 1] - firstOfTown[town]});
    }

    std::vector<ScopedStartTable::Start>& starts = cityTownStarts_.starts;
    const size_t firstStart = starts.size();
    for (Id town = firstTown; town < towns_.size(); ++town) {
        if (towns_[town].key.length >= 2) {
            starts.push_back({FirstTwoBytes(TownKey(town), 0), town});
        }
    }
    // Sorts this city's part only. NamesAt() searches it by halves and relies on the order by key;
    // the id settles ties, so towns are found in the order they came.
    std::sort(
        starts.begin() + static_cast<std::ptrdiff_t>(firstStart), starts.end(),
        [](const auto& a, const auto& b) { return a.key != b.key ? a.key < b.key : a.id < b.id; });
    // Pushed even when no town has a start, so that later cities keep their places.
    cityTownStarts_.firstOfScope.push_back(static_cast<Id>(starts.size()));
    pending_.clear();
}

void AddressIndex::Finish() {
    if (!cities_.empty()) {
        FinishCity();
    }
    // Needs the scopes of all cities, hence after the last FinishCity().
    cityTownStarts_.MarkStarts();

    // The cities of each prefecture by their first two bytes.
    std::vector<std::pair<std::uint64_t, Id>> cityOrder;
    for (Id city = 0; city < cities_.size(); ++city) {
        if (cities_[city].name.length >= 2) {
            // The prefecture sits above the 16 bits of the key, so one sort orders by prefecture,
            // then by first bytes, then by city id.
            cityOrder.emplace_back(static_cast<std::uint64_t>(cities_[city].prefecture) << 16 |
                                       FirstTwoBytes(CityName(city), 0),
                                   city);
        }
    }
    std::sort(cityOrder.begin(), cityOrder.end());
    prefectureCityStarts_.firstOfScope.assign(prefectures_.size() + 1, 0);
    for (const auto& [key, city] : cityOrder) {
        prefectureCityStarts_.starts.push_back({static_cast<std::uint16_t>(key & 0xFFFFu), city});
        // Counts the cities one place after their prefecture; the running sum below makes starts
        // of them, and a prefecture without entries gets an empty range.
        ++prefectureCityStarts_.firstOfScope[(key >> 16) + 1];
    }
    for (size_t at = 1; at < prefectureCityStarts_.firstOfScope.size(); ++at) {
        prefectureCityStarts_.firstOfScope[at] += prefectureCityStarts_.firstOfScope[at - 1];
    }
    prefectureCityStarts_.MarkStarts();

    prefectureStarts_ =
        Starts(static_cast<Id>(prefectures_.size()), [this](Id id) { return PrefectureName(id); });
    cityStarts_ = Starts(static_cast<Id>(cities_.size()), [this](Id id) { return CityName(id); });

    // These served only the building; no search reads them.
    prefectureIds_ = {};
    pending_ = {};
    townSlots_ = {};
    text_.shrink_to_fit();
}

std::string_view AddressIndex::PrefectureName(Id prefecture) const {
    return View(prefectures_[prefecture]);
}

std::string_view AddressIndex::CityName(Id city) const { return View(cities_[city].name); }

AddressIndex::Id AddressIndex::PrefectureOfCity(Id city) const { return cities_[city].prefecture; }

AddressIndex::Rows AddressIndex::CityRows(Id city) const { return cities_[city].rows; }

AddressIndex::Towns AddressIndex::CityTowns(Id city) const { return cities_[city].towns; }

std::string_view AddressIndex::TownKey(Id town) const { return View(towns_[town].key); }

AddressIndex::Rows AddressIndex::TownRows(Id town) const { return towns_[town].rows; }

std::string_view AddressIndex::RowCode(Id row) const {
    return std::string_view(text_).substr(rows_[row].offset, rows_[row].codeLength);
}

std::string_view AddressIndex::RowTown(Id row) const {
    const Row& r = rows_[row];
    // The town follows its code directly in text_, so one offset serves both.
    return std::string_view(text_).substr(r.offset + r.codeLength, r.townLength);
}

template <typename Name>
void AddressIndex::NamesAt(const StartTable& table, Name name, std::string_view text, size_t at,
                           std::vector<Id>& found) {
    // Two bytes must remain at the position. A table not yet built has no firstOf and finds
    // nothing.
    if (at + 1 >= text.size() || table.firstOf.empty()) {
        return;
    }
    const std::uint16_t key = FirstTwoBytes(text, at);
    // A clear bit is certain here, as each key has a bit of its own.
    if ((table.starts[key / 64] >> (key % 64) & 1) == 0) {
        return;
    }
    for (std::uint32_t i = table.firstOf[key]; i < table.firstOf[key + 1u]; ++i) {
        const std::string_view candidate = name(table.ids[i]);
        // compare() cuts the text at its end, so a name that runs past it doesn't match. Every
        // name that fits is added, a short one as well as a longer one that begins with it.
        if (text.compare(at, candidate.size(), candidate) == 0) {
            found.push_back(table.ids[i]);
        }
    }
}

template <typename Name>
void AddressIndex::NamesAt(const ScopedStartTable& table, Id scope, Name name,
                           std::string_view text, size_t at, std::vector<Id>& found) {
    // A scope beyond the table, or a table with no scopes, finds nothing.
    if (at + 1 >= text.size() || scope + 1u >= table.firstOfScope.size()) {
        return;
    }
    const std::uint16_t key = FirstTwoBytes(text, at);
    const size_t bit = table.BitOf(scope, key);
    // A clear bit proves that no name in the scope starts so. A set one may come from another
    // scope and key with the same hash, so the search below decides.
    if ((table.mayStart[bit / 64] >> (bit % 64) & 1) == 0) {
        return;
    }
    const auto first = table.starts.begin() + table.firstOfScope[scope];
    const auto last = table.starts.begin() + table.firstOfScope[scope + 1u];
    // Goes to the first start with this key in the scope and walks on while the key is the same.
    for (auto start = std::lower_bound(
             first, last, key,
             [](const ScopedStartTable::Start&s, std::uint16_t k) { return s.key < k; });
         start != last && start->key == key; ++start) {
        const std::string_view candidate = name(start->id);
        if (text.compare(at, candidate.size(), candidate) == 0) {
            found.push_back(start->id);
        }
    }
}

void AddressIndex::PrefecturesAt(std::string_view text, size_t at, std::vector<Id>& found) const {
    NamesAt(
        prefectureStarts_, [this](Id id) { return PrefectureName(id); }, text, at, found);
}

void AddressIndex::CitiesAt(std::string_view text, size_t at, std::vector<Id>& found) const {
    // Cities of one name in different prefectures are all found; PrefectureOfCity() tells them
    // apart.
    NamesAt(
        cityStarts_, [this](Id id) { return CityName(id); }, text, at, found);
}

void AddressIndex::CitiesAt(Id prefecture, std::string_view text, size_t at,
                            std::vector<Id>& found) const {
    NamesAt(
        prefectureCityStarts_, prefecture, [this](Id id) { return CityName(id); }, text, at, found);
}

void AddressIndex::TownsAt(Id city, std::string_view text, size_t at,
                           std::vector<Id>& found) const {
    NamesAt(
        cityTownStarts_, city, [this](Id id) { return TownKey(id); }, text, at, found);
}

}  // namespace velkoria
