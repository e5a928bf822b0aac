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
        if (k < fields.size()) {
            AppendExportField(out, fields[k]);
        }
    }
}

}  // namespace

std::string ExportRow(std::string_view row) {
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

// A row without a quote and without a blank (codes 0 to 32) holds its cells
// between its commas as they stand, and no cell of it needs quotes in the
// export: with its nine cells, the row is its own export line. Most rows are
// such, and need not be cut and joined again. Neither byte can be the
// second of a code page 932 character. The verdict's text when it is one.
std::optional<std::string_view> PlainRowVerdict(std::string_view row) {
    const std::size_t special = text::ScanTo(
        row, 0,
        [](std::uint64_t word) {
            return text::BytesBelow(word, 33) | text::BytesEqualTo(word, '"');
        },
        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"'; });
    if (special != row.size() ||
        std::count(row.begin(), row.end(), ',') != static_cast<std::ptrdiff_t>(kVerdictCell)) {
        return std::nullopt;
    }
    return row.substr(row.rfind(',') + 1);
}

}  // namespace

ExportWriter::ExportWriter(ExportChoice choice, std::function<void(std::string_view)> write,
                           const ExtraColumn* extra)
    : choice_(choice), write_(std::move(write)), extra_(extra) {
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
    const std::optional<std::string_view> plainVerdict = PlainRowVerdict(row);
    // Every row goes into a whole export, which need not read its verdict.
    if (choice_ == ExportChoice::All ||
        ExportIncludes(choice_, plainVerdict ? VerdictOfText(*plainVerdict)
                                             : ResultRowVerdict(LastFields()))) {
        if (plainVerdict) {
            piece_ += row;
        } else {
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
    }
}

const std::vector<std::string_view>& ExportWriter::LastFields() const {
    if (!cut_) {
        SplitCommaText(row_, fields_, unquoted_);
        cut_ = true;
    }
    return fields_;
}

void ExportWriter::Finish() {
    write_(piece_);
    piece_.clear();
}

void WriteExport(const ResultRows& rows, ExportChoice choice,
                 const std::function<void(std::string_view)>& write, const ExtraColumn* extra) {
    ExportWriter writer(choice, write, extra);
    rows.ForEach([&](std::string_view row, Verdict) { writer.Add(row); });
    writer.Finish();
}

std::string ExportText(const ResultRows& rows, ExportChoice choice) {
    std::string text;
    WriteExport(rows, choice, [&](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace velkoria
