#include "input/corrected_book.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "input/address_book_decoder.h"
#include "input/postal_code_style.h"
#include "text/byte_scan.h"

namespace velkoria {
namespace {

constexpr std::size_t kBlockSize = 1 << 20;
// What the copy gathers before the sink gets it: codes cut the copy into
// pieces of a record or so, too small to write one at a time.
constexpr std::size_t kPieceSize = 1 << 16;

bool IsCode(std::string_view code) {
    return code.size() == 7 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsUtf16(text::TextEncoding encoding) {
    return encoding == text::TextEncoding::Utf16LE || encoding == text::TextEncoding::Utf16BE;
}

// A UTF-16 unit as one byte: ASCII as itself, anything else as a byte of
// 0x80 or above, which no split or quote looks at.
char ShapeOfUnit(char16_t unit) {
    return static_cast<char>(unit < 0x80 ? unit : 0x80 | (unit & 0x7F));
}

}  // namespace

CorrectedBook::CorrectedBook(const std::string& path, std::int32_t postalCodeColumn, Sink sink)
    : file_(platform::FileReader::OpenExisting(path)),
      encoding_(AddressBookEncoding(*file_)),
      unitSize_(IsUtf16(encoding_) ? 2 : 1),
      column_(static_cast<std::size_t>(postalCodeColumn)),
      sink_(std::move(sink)) {
    if (postalCodeColumn < 1) {
        throw std::invalid_argument("columns are counted from 1");
    }
    // Room for a block and the start of a record that runs on into it.
    bytes_.reserve(kBlockSize + kPieceSize);
    ReadBlock();
    // The mark goes into the copy as it is, and is no part of any record.
    if (text::DetectEncoding(bytes_) == encoding_) {
        Flush(std::min(text::ByteOrderMarkSize(encoding_), bytes_.size()));
        bytes_.erase(0, flushed_);
        flushed_ = 0;
    }
    ShapeNewUnits();
}

std::string_view CorrectedBook::Shape() const { return unitSize_ == 1 ? bytes_ : shape_; }

// A dangling odd byte ends at the end of the book.
std::size_t CorrectedBook::ByteAt(std::size_t unit) const {
    return std::min(unit * unitSize_, bytes_.size());
}

void CorrectedBook::ReadBlock() {
    const std::size_t had = bytes_.size();
    bytes_.resize(had + kBlockSize);
    const std::size_t got = file_->Read(bytes_.data() + had, kBlockSize);
    bytes_.resize(had + got);
    // A regular file gives all that was asked for until its end.
    ended_ = got < kBlockSize;
}

// A dangling odd byte at the end of a UTF-16 book is a unit of its own, as
// the reader takes it. Blocks are read whole until the last, so no unit is
// cut in two before that.
void CorrectedBook::ShapeNewUnits() {
    if (unitSize_ == 1) {
        return;
    }
    const std::string_view unshaped = std::string_view(bytes_).substr(shape_.size() * 2);
    for (const char16_t unit : text::DecodeUnmarked(unshaped, encoding_)) {
        shape_.push_back(ShapeOfUnit(unit));
    }
}

// The records before the one being read are in the copy by now; they leave
// the buffer, which takes the next block.
void CorrectedBook::Refill() {
    Flush(ByteAt(recordStart_));
    bytes_.erase(0, flushed_);
    flushed_ = 0;
    if (unitSize_ != 1) {
        shape_.erase(0, recordStart_);
    }
    scan_ -= recordStart_;
    for (std::size_t& unit : removed_) {
        unit -= recordStart_;
    }
    recordStart_ = 0;
    ReadBlock();
    ShapeNewUnits();
}

void CorrectedBook::Flush(std::size_t byteEnd) {
    if (byteEnd > flushed_) {
        Emit(std::string_view(bytes_).substr(flushed_, byteEnd - flushed_));
        flushed_ = byteEnd;
    }
}

void CorrectedBook::Emit(std::string_view piece) {
    if (output_.size() + piece.size() > kPieceSize) {
        if (!output_.empty()) {
            sink_(output_);
            output_.clear();
        }
        if (piece.size() >= kPieceSize) {
            sink_(piece);
            return;
        }
    }
    output_.append(piece);
}

// As RecordLineNormaliser splits the text: every CR and LF outside quotes
// ends a line (a CR LF pair thus ends one and leaves an empty one, which
// goes like every empty line), and inside quotes goes without a trace.
bool CorrectedBook::NextRecord(Record& record) {
    recordStart_ = scan_;
    removed_.clear();
    for (;;) {
        const std::string_view shape = Shape();
        const std::size_t i = text::ScanTo(
            shape, scan_,
            [](std::uint64_t word) {
                return text::BytesEqualTo(word, '"') | text::BytesEqualTo(word, '\r') |
                       text::BytesEqualTo(word, '\n');
            },
            [](char c) { return c == '"' || c == '\r' || c == '\n'; });
        if (i == shape.size()) {
            if (!ended_) {
                Refill();
                continue;
            }
            scan_ = i;
            record = {recordStart_, i};
            return i > recordStart_;
        }
        scan_ = i + 1;
        if (shape[i] == '"') {
            insideQuotes_ = !insideQuotes_;
        } else if (insideQuotes_) {
            removed_.push_back(i);
        } else if (i > recordStart_) {
            record = {recordStart_, i};
            return true;
        } else {
            recordStart_ = scan_;
        }
    }
}

// The record's text as the reader joins it.
std::string_view CorrectedBook::Joined(const Record& record) {
    if (removed_.empty()) {
        return Shape().substr(record.start, record.end - record.start);
    }
    joined_.clear();
    std::size_t from = record.start;
    for (const std::size_t unit : removed_) {
        joined_.append(Shape().substr(from, unit - from));
        from = unit + 1;
    }
    joined_.append(Shape().substr(from, record.end - from));
    return joined_;
}

// Where the unit at `joined` of the joined record stands in the book.
std::size_t CorrectedBook::UnitOfJoined(const Record& record, std::size_t joined) const {
    std::size_t unit = record.start + joined;
    for (const std::size_t removed : removed_) {
        if (removed <= unit) {
            ++unit;
        }
    }
    return unit;
}

// The book's bytes of units `from` to `to`, without the removed breaks.
std::string CorrectedBook::UnitsWithoutRemoved(std::size_t from, std::size_t to) const {
    std::string bytes;
    for (const std::size_t removed : removed_) {
        if (removed >= from && removed < to) {
            bytes.append(bytes_, ByteAt(from), ByteAt(removed) - ByteAt(from));
            from = removed + 1;
        }
    }
    bytes.append(bytes_, ByteAt(from), ByteAt(to) - ByteAt(from));
    return bytes;
}

std::string CorrectedBook::ShapeOf(std::string_view bytes) const {
    if (unitSize_ == 1) {
        return std::string(bytes);
    }
    std::string shape;
    for (const char16_t unit : text::DecodeUnmarked(bytes, encoding_)) {
        shape.push_back(ShapeOfUnit(unit));
    }
    return shape;
}

CorrectedBook::Outcome CorrectedBook::Correct(std::uint64_t record, std::string_view code) {
    if (!IsCode(code)) {
        throw std::invalid_argument("a postal code is seven digits");
    }
    if (record < nextRecord_) {
        throw std::logic_error("records to correct come in the book's order");
    }
    Record found;
    do {
        if (!NextRecord(found)) {
            return Outcome::NoSuchRecord;
        }
    } while (nextRecord_++ < record);

    const std::string_view joined = Joined(found);
    const std::optional<TextSpan> span = locator_.Find(joined, column_);
    if (!span) {
        return Outcome::RecordKept;
    }
    const std::size_t start = UnitOfJoined(found, span->start);
    const std::size_t end =
        span->end > span->start ? UnitOfJoined(found, span->end - 1) + 1 : start;
    // Quotes that go with the old text would change where the later
    // records end.
    const std::string_view old = Shape().substr(start, end - start);
    if (std::count(old.begin(), old.end(), '"') % 2 != 0) {
        return Outcome::RecordKept;
    }
    const std::u16string oldText = text::DecodeUnmarked(UnitsWithoutRemoved(start, end), encoding_);
    const std::string newBytes = text::EncodeUnmarked(StyledPostalCode(oldText, code), encoding_);
    if (!locator_.OnlyFieldChanges(joined, *span, column_, ShapeOf(newBytes))) {
        return Outcome::RecordKept;
    }
    Flush(ByteAt(start));
    Emit(newBytes);
    flushed_ = ByteAt(end);
    return Outcome::CodeWritten;
}

void CorrectedBook::Finish() {
    Flush(bytes_.size());
    while (!ended_) {
        bytes_.clear();
        flushed_ = 0;
        ReadBlock();
        Flush(bytes_.size());
    }
    if (!output_.empty()) {
        sink_(output_);
        output_.clear();
    }
}

}  // namespace velkoria
