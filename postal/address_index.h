#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkoria {

// The postal index turned round: from a prefecture, a city and a town, as an
// address holds them, to the rows that carry them and so to their codes.
// Names are code page 932 bytes. An address is searched character by
// character for the names that start there, through tables of the names'
// first two bytes, so a name shorter than two bytes is never found. All text
// sits in one block and every table is an array, so the whole country costs
// a few megabytes. Rows come city by city, and each city is finished as the
// next begins: a city whose rows come in two runs is indexed as two cities
// of one name, which an address finds together.
class AddressIndex {
  public:
    using Id = std::uint32_t;

    struct Rows {
        Id first = 0;
        Id count = 0;
    };
    // The ids of a city's towns: `first` and those after it.
    struct Towns {
        Id first = 0;
        Id count = 0;
    };

    // Building, row by row in reference order; Finish() once after the last.
    // A row of a town: `townKey`, not empty, is what an address must hold of
    // `town`.
    void AddTownRow(std::string_view prefecture, std::string_view city, std::string_view townKey,
                    std::string_view town, std::string_view code);
    // A row that stands for its whole city rather than one town of it.
    void AddCityRow(std::string_view prefecture, std::string_view city, std::string_view town,
                    std::string_view code);
    void Finish();

    std::string_view PrefectureName(Id prefecture) const;
    std::string_view CityName(Id city) const;
    Id PrefectureOfCity(Id city) const;
    // The rows that stand for the whole city, in code order.
    Rows CityRows(Id city) const;
    Id CityCount() const { return static_cast<Id>(cities_.size()); }
    // A city's towns, whose ids follow those of the city before.
    Towns CityTowns(Id city) const;
    std::string_view TownKey(Id town) const;
    // The rows of one town key of one city, in code order.
    Rows TownRows(Id town) const;
    std::string_view RowCode(Id row) const;
    std::string_view RowTown(Id row) const;

    // The names that start at byte `at` of `text`, appended to `found`: of
    // every prefecture, of every city or those of one prefecture, or of the
    // towns of one city.
    void PrefecturesAt(std::string_view text, size_t at, std::vector<Id>& found) const;
    void CitiesAt(std::string_view text, size_t at, std::vector<Id>& found) const;
    void CitiesAt(Id prefecture, std::string_view text, size_t at, std::vector<Id>& found) const;
    void TownsAt(Id city, std::string_view text, size_t at, std::vector<Id>& found) const;

  private:
    struct Text {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct City {
        Id prefecture;
        Text name;
        Rows rows;
        Towns towns;
    };
    struct Town {
        Id city;
        Text key;
        Rows rows;
    };
    // The code and the town text, kept one after the other.
    struct Row {
        std::uint32_t offset = 0;
        std::uint16_t codeLength = 0;
        std::uint16_t townLength = 0;
    };
    // A row on its way into the index; a whole city's has no key.
    struct PendingRow {
        Row row;
        Text key;
    };
    // The names of one kind under their first two bytes: the ids sorted by
    // them, where each of the 65,536 values starts among the ids, and a bit
    // for each value that starts a name, which answers most bytes of an
    // address from a small table.
    struct StartTable {
        std::vector<Id> ids;
        std::vector<std::uint32_t> firstOf;
        std::vector<std::uint64_t> starts;
    };
    // Names that belong to a scope (the cities of a prefecture, the towns of
    // a city) under their first two bytes: sorted by scope, then by them.
    struct ScopedStartTable {
        struct Start {
            std::uint16_t key;
            Id id;
        };
        std::vector<Start> starts;
        std::vector<Id> firstOfScope;  // one more than there are scopes
        // A bit for each scope and two bytes that some name may start with,
        // set for all that do: most bytes of an address start no name, and
        // one look at a bit says so.
        std::vector<std::uint64_t> mayStart;
        int hashShift = 64;

        size_t BitOf(Id scope, std::uint16_t key) const;
        // Sets the bits once the starts and the scopes are in place.
        void MarkStarts();
    };

    Text Keep(std::string_view text);
    std::string_view View(Text text) const;
    // The city of a row: the one being added, or a new one.
    Id CityId(std::string_view prefecture, std::string_view city);
    void AddRow(std::string_view prefecture, std::string_view city, std::string_view townKey,
                std::string_view town, std::string_view code);
    // The towns and rows of the city being added, from its pending rows.
    void FinishCity();
    template <typename Name>
    static StartTable Starts(Id count, Name name);
    template <typename Name>
    static void NamesAt(const StartTable& table, Name name, std::string_view text, size_t at,
                        std::vector<Id>& found);
    template <typename Name>
    static void NamesAt(const ScopedStartTable& table, Id scope, Name name, std::string_view text,
                        size_t at, std::vector<Id>& found);

    std::string text_;
    std::vector<Text> prefectures_;
    std::vector<City> cities_;
    std::vector<Town> towns_;
    std::vector<Row> rows_;
    StartTable prefectureStarts_;
    StartTable cityStarts_;
    ScopedStartTable prefectureCityStarts_;
    ScopedStartTable cityTownStarts_;
    // Only while building: the city being added and its rows.
    std::unordered_map<std::string, Id> prefectureIds_;
    std::string cityPrefecture_;
    std::string cityName_;
    std::vector<PendingRow> pending_;
    std::vector<Id> townSlots_;  // its towns by a hash of their keys
};

}  // namespace velkoria
