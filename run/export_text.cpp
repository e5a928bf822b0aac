/*
 * Turns stored result rows into export lines, collected in one buffer that ExportWriter hands on
 * whenever it has grown to a megabyte. Each row first goes through a quick copy, AppendSimpleRow;
 * only a row that this refuses is cut into fields and joined again by AppendExportRow. A simple
 * row's line is put into the buffer before its verdict is looked at, and taken back when the
 * choice leaves it out. Finish has to follow the last Add, or the rest of the buffer is never
 * handed over.
 */
#include "run/export_text.h"

#include <algorithm>

#include "input/comma_text.h"
#include "run/column_captions.h"
#include "run/result_row.h"
#include "text/byte_scan.h"

namespace velkoria {
namespace {

void AppendExportField(std::string& out, std::string_view field) {
    const size_t special = text::ScanTo(
        field, 0,
        [](std::uint64_t word) {
            return text::BytesEqualTo(word, ',') | text::BytesEqualTo(word, '"');
        },
        [](char c) { return c == ',' || c == '"'; });
    if (special == field.size()) {
        out.append(field);
    } else {
        AppendQuotedField(out, field);
    }
}

}  // namespace

// A row without a verdict equals none of them, so it goes into a whole export only. None, being
// outside 1 to 6, falls to the default as well.
bool ExportIncludes(ExportChoice choice, std::optional<Verdict> verdict) {
    auto is = [&](Verdict wanted) { return verdict == wanted; };
    switch (choice) {
        case ExportChoice::All:
            return true;
        case ExportChoice::ConversionError:
            return is(Verdict::ConversionError);
        case ExportChoice::Mismatch:
            return is(Verdict::Mismatch);
        case ExportChoice::OkExceptPart:
            return is(Verdict::OkExceptPart);
        case ExportChoice::Ok:
            return is(Verdict::Ok);
        case ExportChoice::ConversionErrorOrMismatch:
            return is(Verdict::ConversionError) || is(Verdict::Mismatch);
        default:
            return is(Verdict::ConversionError) || is(Verdict::Mismatch) ||
                   is(Verdict::OkExceptPart);
    }
}

namespace {

void AppendExportRow(std::string& out, const std::vector<std::string_view>& fields) {
    for (std::size_t k = 0; k < kResultCellCount; ++k) {
        if (k > 0) {
            out.push_back(',');
        }
        // A row that is too short gets empty cells at its end; fields past the count are left out.
        if (k < fields.size()) {
            AppendExportField(out, fields[k]);
        }
    }
}

}  // namespace

std::string ExportRow(std::string_view row) {
    // The fields may point into the row or into the buffer below, so both have to live until the
    // line is built.
    std::vector<std::string_view> fields;
    std::string unquoted;
    SplitCommaText(row, fields, unquoted);
    std::string line;
    line.reserve(row.size() + 8);
    AppendExportRow(line, fields);
    return line;
}

namespace {

constexpr std::size_t kPieceSize = 1 << 20;

// Appends the export line of a row whose cells stand between its commas as
// SplitCommaText cuts them, each bare or in double quotes that the export
// does without (a cell with a space, such as most names), and gives its last
// cell, the verdict. A row with anything else (a cell with a comma or a
// quote, a blank outside quotes, not nine cells) is left to be cut and
// joined again: nothing is appended. Neither a quote, a comma nor a blank can
// be the second byte of a code page 932 character.
bool AppendSimpleRow(std::string& out, std::string_view row, std::string_view& verdict) {
    const std::size_t mark = out.size();
    const std::size_t n = row.size();
    std::size_t i = 0;
    std::size_t cells = 0;
    std::string_view cell;
    for (;;) {
        if (i < n && row[i] == '"') {
            const std::size_t close = row.find('"', i + 1);
            // The closing quote must end the cell. In "x""y" the search stops at the first inner
            // quote, which is followed by another quote, so the row is refused.
            if (close == std::string_view::npos || (close + 1 < n && row[close + 1] != ',')) {
                break;
            }
            cell = row.substr(i + 1, close - i - 1);
            if (cell.find(',') != std::string_view::npos) {
                break;
            }
            i = close + 1;
        } else {
            const std::size_t end = std::min(row.find(',', i), n);
            cell = row.substr(i, end - i);
            // Both tests stop at bytes up to the space and at quotes; the cast to unsigned keeps
            // code page 932 bytes from 0x80 up from counting as negative and so as blanks.
            const std::size_t special = text::ScanTo(
                cell, 0,
                [](std::uint64_t word) {
                    return text::BytesBelow(word, 33) | text::BytesEqualTo(word, '"');
                },
                [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"'; });
            if (special != cell.size()) {
                break;
            }
            i = end;
        }
        out += cell;
        if (++cells > kResultCellCount) {
            break;
        }
        if (i >= n) {
            if (cells != kResultCellCount) {
                break;
            }
            verdict = cell;
            return true;
        }
        out.push_back(',');
        // After a trailing comma i equals n, and the next turn reads one more, empty cell: "a,"
        // has two.
        ++i;
    }
    out.resize(mark);
    return false;
}

}  // namespace

ExportWriter::ExportWriter(ExportChoice choice, std::function<void(std::string_view)> write,
                           const ExtraColumn* extra)
    : choice_(choice), write_(std::move(write)), extra_(extra) {
    // Room beyond the limit for the row that passes it, since the size is checked only after a
    // whole line.
    piece_.reserve(kPieceSize + 4096);
    for (const std::string& caption : ColumnCaptions()) {
        if (!piece_.empty()) {
            piece_.push_back(',');
        }
        piece_ += caption;
    }
    if (extra_ != nullptr) {
        piece_.push_back(',');
        AppendExportField(piece_, extra_->caption);
    }
    piece_ += "\r\n";
}

void ExportWriter::Add(std::string_view row) {
    row_ = row;
    cut_ = false;
    const std::size_t lineStart = piece_.size();
    std::string_view verdict;
    const bool simple = AppendSimpleRow(piece_, row, verdict);
    // Every row goes into a whole export, which need not read its verdict.
    if (choice_ == ExportChoice::All ||
        ExportIncludes(choice_, simple ? VerdictOfText(verdict) : ResultRowVerdict(LastFields()))) {
        if (!simple) {
            AppendExportRow(piece_, LastFields());
        }
        if (extra_ != nullptr) {
            piece_.push_back(',');
            AppendExportField(piece_, extra_->cell(LastFields()));
        }
        piece_ += "\r\n";
        if (piece_.size() >= kPieceSize) {
            write_(piece_);
            piece_.clear();
        }
    } else {
        // Drops the line of a simple row; after a refused one there is nothing to drop.
        piece_.resize(lineStart);
    }
}

const std::vector<std::string_view>& ExportWriter::LastFields() const {
    if (!cut_) {
        SplitCommaText(row_, fields_, unquoted_);
        cut_ = true;
    }
    return fields_;
}

// The piece may be empty here, when the last row has just filled one.
void ExportWriter::Finish() {
    write_(piece_);
    piece_.clear();
}

void WriteExport(const ResultRows& rows, ExportChoice choice,
                 const std::function<void(std::string_view)>& write, const ExtraColumn* extra) {
    ExportWriter writer(choice, write, extra);
    // The verdict that comes with the row is passed over: the writer reads it from the row's own
    // text.
    rows.ForEach([&](std::string_view row, Verdict) { writer.Add(row); });
    writer.Finish();
}

std::string ExportText(const ResultRows& rows, ExportChoice choice) {
    std::string text;
    WriteExport(rows, choice, [&](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace velkoria
