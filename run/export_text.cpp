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
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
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

std::string ExportRow(std::string_view row) {
    const std::vector<std::string> fields = SplitCommaText(row);
    std::string line;
    line.reserve(row.size() + 8);
    for (std::size_t k = 0; k < 9; ++k) {
        if (k > 0) {
            line.push_back(',');
        }
        if (k < fields.size()) {
            AppendExportField(line, fields[k]);
        }
    }
    return line;
}

std::string ExportText(const std::vector<std::string>& resultLines, ExportChoice choice) {
    std::string text;
    for (const std::string& caption : ColumnCaptions()) {
        if (!text.empty()) {
            text.push_back(',');
        }
        text += caption;
    }
    text += "\r\n";
    for (std::size_t r = 1; r < resultLines.size(); ++r) {
        if (ExportIncludes(choice, ResultRowVerdict(resultLines[r]))) {
            text += ExportRow(resultLines[r]);
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace velkoria
