#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/record_field_locator.h"
#include "platform/file_reader.h"
#include "text/text_encoding.h"

namespace velkoria {

// A copy of an address book in which chosen records carry a new postal code,
// and every other byte is the book's own: its encoding and byte-order mark,
// its line breaks, empty lines and quoting, the records left alone and the
// other fields of a changed one. The book is read and the copy handed on a
// block at a time, so that a big book is never held whole; records are
// counted as AddressBookReader hands out their lines, the column-name line
// first when there is one.
class CorrectedBook {
  public:
    using Sink = std::function<void(std::string_view)>;

    enum class Outcome {
        CodeWritten,
        // The record lacks the column, or its field cannot take the code
        // without another field or the book's later records reading
        // otherwise; it goes into the copy unchanged.
        RecordKept,
        // The book has no such record: it has changed since it was read.
        NoSuchRecord,
    };

    // Opens the book; the copy goes to `sink` piece by piece, each piece
    // valid during the call. `postalCodeColumn` counts from 1. Throws
    // EFOpenError when the book cannot be read.
    CorrectedBook(const std::string& path, std::int32_t postalCodeColumn, Sink sink);

    // Record `record` (0-based) carries `code`, seven ASCII digits, in its
    // postal code field, styled as the field was (StyledPostalCode); the
    // records before it that no call named go into the copy unchanged.
    // Records come in increasing order. Throws EFOpenError.
    Outcome Correct(std::uint64_t record, std::string_view code);

    // The rest of the book, unchanged; the copy is complete. Throws
    // EFOpenError.
    void Finish();

  private:
    struct Record {
        std::size_t start = 0;
        std::size_t end = 0;
    };

    std::string_view Shape() const;
    std::size_t ByteAt(std::size_t unit) const;
    std::size_t UnitOfJoined(const Record& record, std::size_t joined) const;
    void ReadBlock();
    void ShapeNewUnits();
    void Refill();
    void Flush(std::size_t byteEnd);
    void Emit(std::string_view piece);
    bool NextRecord(Record& record);
    std::string_view Joined(const Record& record);
    std::string UnitsWithoutRemoved(std::size_t from, std::size_t to) const;
    std::string ShapeOf(std::string_view bytes) const;

    std::unique_ptr<platform::FileReader> file_;
    text::TextEncoding encoding_;
    std::size_t unitSize_;
    std::size_t column_;
    Sink sink_;

    // The book's bytes from some point on; those before `flushed_` are in
    // the copy.
    std::string bytes_;
    std::size_t flushed_ = 0;
    bool ended_ = false;
    // For UTF-16: each unit of `bytes_` as one byte, as RecordFieldLocator
    // takes a record.
    std::string shape_;

    // The record scan, in units of `bytes_`.
    std::size_t scan_ = 0;
    std::size_t recordStart_ = 0;
    bool insideQuotes_ = false;
    // The line breaks inside quotes of the record being read, which the
    // reader takes out.
    std::vector<std::size_t> removed_;
    std::uint64_t nextRecord_ = 0;

    // What goes to the sink next.
    std::string output_;

    std::string joined_;
    RecordFieldLocator locator_;
};

}  // namespace velkoria
