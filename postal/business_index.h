#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkoria {

// One row of JIGYOSYO.CSV as the diagnosis reads it, in code page 932.
struct BusinessRow {
    std::string_view prefecture;
    std::string_view city;
    std::string_view town;
    std::string_view rest;  // 小字名、丁目、番地等: the rest of the address
    std::string_view name;
};

// The same, each field in the form that LoadLines gives text
// (text::CanonicalAnsi), as the address book's text is compared.
struct BusinessFields {
    std::string prefecture;
    std::string city;
    std::string town;
    std::string rest;
    std::string name;
};

// The postal codes that Japan Post gives businesses, public offices and PO
// boxes (data/JIGYOSYO.CSV), kept in memory apart from the postal index,
// whose work files know nothing of them. Only seven-digit codes are kept,
// the only ones a record's code can be after normalisation; their rows stay
// in the file's order. All text sits in one block, each row's fields one
// after the other.
class BusinessIndex {
  public:
    using Id = std::uint32_t;

    // Building, row by row in the file's order; Finish() once after the last.
    // A row whose code is not seven digits is left out, and so is one with a
    // field of more than 65,535 bytes, which no business's row comes near. `expectedRows` makes
    // room for so many at once.
    void Reserve(std::size_t expectedRows, std::size_t expectedBytes);
    void Add(std::string_view code, const BusinessRow& row);
    void Finish();

    // The rows of `code`, in the file's order; none for a code of any other form.
    std::span<const Id> RowsOf(std::string_view code) const;
    // The fields as the file holds them: the index is built at every start,
    // and brings them to the form that LoadLines gives only when they are
    // used, which Fields does.
    BusinessRow Row(Id row) const;
    BusinessFields Fields(Id row) const;
    std::string_view Code(Id row) const;
    std::size_t RowCount() const { return rows_.size(); }

  private:
    // Where the row's code begins in text_, and how long the code and the
    // five fields after it are.
    struct StoredRow {
        std::uint32_t offset = 0;
        std::uint16_t lengths[6] = {};
    };

    std::string text_;
    std::vector<StoredRow> rows_;
    // The codes as numbers beside their rows, sorted by code, then row.
    std::vector<std::uint32_t> codes_;
    std::vector<Id> rowsByCode_;
};

// Appends the row's reference address as the result grid shows it: the
// prefecture, the city, the town and the rest of the address, then the
// name, when there is one, in 【】, set apart from the address.
void AppendBusinessAddress(std::string& out, const BusinessFields& row);

}  // namespace velkoria
