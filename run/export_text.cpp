#include "run/export_text.h"

#include "diagnosis/verdict.h"
#include "input/comma_text.h"
#include "run/column_captions.h"
#include "run/result_row.h"

namespace velkoria {
namespace {

void AppendExportField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"") == std::string_view::npos) {
        out.append(field);
    } else {
        AppendQuotedField(out, field);
    }
}

}  // namespace

bool ExportIncludes(ExportChoice choice, std::string_view verdictText) {
    auto is = [&](Verdict verdict) { return verdictText == VerdictText(verdict); };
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

void AppendExportRow(std::string& out, const std::vector<std::string>& fields) {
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
    std::string line;
    line.reserve(row.size() + 8);
    AppendExportRow(line, SplitCommaText(row));
    return line;
}

void WriteExport(const std::vector<std::string>& resultLines, ExportChoice choice,
                 const std::function<void(std::string_view)>& write, const ExtraColumn* extra) {
    constexpr std::size_t kPiece = 1 << 20;
    std::string piece;
    piece.reserve(kPiece + 4096);
    for (const std::string& caption : ColumnCaptions()) {
        if (!piece.empty()) {
            piece.push_back(',');
        }
        piece += caption;
    }
    if (extra != nullptr) {
        piece.push_back(',');
        AppendExportField(piece, extra->caption);
    }
    piece += "\r\n";
    // One field list for every row, so that its storage is reused.
    std::vector<std::string> fields;
    for (std::size_t r = 1; r < resultLines.size(); ++r) {
        if (ExportIncludes(choice, ResultRowVerdict(resultLines[r], fields))) {
            AppendExportRow(piece, fields);
            if (extra != nullptr) {
                piece.push_back(',');
                AppendExportField(piece, extra->cell(fields));
            }
            piece += "\r\n";
            if (piece.size() >= kPiece) {
                write(piece);
                piece.clear();
            }
        }
    }
    write(piece);
}

std::string ExportText(const std::vector<std::string>& resultLines, ExportChoice choice) {
    std::string text;
    std::size_t size = 0;
    for (const std::string& line : resultLines) {
        size += line.size() + 2;
    }
    text.reserve(size + 256);
    WriteExport(resultLines, choice, [&](std::string_view piece) { text += piece; });
    return text;
}

}  // namespace velkoria
