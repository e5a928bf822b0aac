#include "input/address_book.h"

#include <algorithm>
#include <optional>

#include "input/comma_text.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

namespace velkoria {
namespace {

// Stand-ins that carry a space and a doubled quote through SplitCommaText,
// which would otherwise cut at the one and undo the other. They differ
// because they come back differently.
constexpr std::string_view kSpaceMarker = "(c)_Tessaranvolk_2009";
constexpr std::string_view kQuoteMarker = "(c)_2009_Tessaranvolk";

bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 31;
}

bool HoldsSpaceOrDoubledQuote(std::string_view line) {
    return line.find(' ') != std::string_view::npos || line.find("\"\"") != std::string_view::npos;
}

// Where a field opens with an empty quoted string: a pair of quotes at the
// start of the line or right after a separating comma, followed by a comma or
// the end. Such a pair is an empty field, not a doubled quote. Separating
// commas are told apart from commas inside quoted fields by walking the line
// field by field.
std::vector<size_t> EmptyQuotedFieldStarts(std::string_view line) {
    std::vector<size_t> starts;
    const size_t n = line.size();
    size_t i = 0;
    for (;;) {
        if (i + 1 < n && line[i] == '"' && line[i + 1] == '"' &&
            (i + 2 == n || line[i + 2] == ',')) {
            starts.push_back(i);
            i += 2;
        } else if (i < n && line[i] == '"') {
            for (++i; i < n; ++i) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
            }
        }
        while (i < n && line[i] != ',') {
            ++i;
        }
        if (i >= n) {
            return starts;
        }
        ++i;
    }
}

// Every space becomes the space marker and every pair of adjacent quotes,
// taken from the left without overlap, the quote marker; a pair that is an
// empty quoted field stays, so that the split yields an empty field for it.
std::string MarkSpacesAndDoubledQuotes(std::string_view line) {
    const std::vector<size_t> emptyFields = EmptyQuotedFieldStarts(line);
    size_t nextEmpty = 0;
    std::string marked;
    marked.reserve(line.size() * 2);
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == ' ') {
            marked += kSpaceMarker;
            ++i;
        } else if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            if (nextEmpty < emptyFields.size() && emptyFields[nextEmpty] == i) {
                marked += "\"\"";
                ++nextEmpty;
            } else {
                marked += kQuoteMarker;
            }
            i += 2;
        } else {
            marked.push_back(c);
            ++i;
        }
    }
    return marked;
}

// Appends the field with each space marker back as a space and each quote
// marker as `quote`. The markers cannot overlap each other, so one pass does.
void AppendRestored(std::string& out, std::string_view field, std::string_view quote) {
    size_t i = 0;
    while (i < field.size()) {
        const size_t open = field.find('(', i);
        if (open == std::string_view::npos) {
            break;
        }
        out.append(field.substr(i, open - i));
        const std::string_view rest = field.substr(open);
        if (rest.starts_with(kSpaceMarker)) {
            out.push_back(' ');
            i = open + kSpaceMarker.size();
        } else if (rest.starts_with(kQuoteMarker)) {
            out.append(quote);
            i = open + kQuoteMarker.size();
        } else {
            out.push_back('(');
            i = open + 1;
        }
    }
    out.append(field.substr(i));
}

// A field that held a space, a comma or a control character (a tab kept by a
// quoted field) leaves quoted, its doubled quotes written as pairs; any other
// leaves bare with single quotes, which the split reads as plain characters.
void AppendRebuiltField(std::string& out, std::string_view field) {
    const bool quoted = field.find(kSpaceMarker) != std::string_view::npos ||
                        field.find(',') != std::string_view::npos ||
                        std::any_of(field.begin(), field.end(), IsControl);
    if (quoted) {
        out.push_back('"');
        AppendRestored(out, field, "\"\"");
        out.push_back('"');
    } else {
        AppendRestored(out, field, "\"");
    }
}

// Turns every line break into CR LF and ends the last line with one.
std::string WithCrLfBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out.push_back(c);
        }
    }
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') {
        out += "\r\n";
    }
    return out;
}

// The normalised non-empty lines of the text, in one pass: a CR inside quotes
// goes with the character after it, so a quoted field that spans lines is
// joined without anything in between.
std::vector<std::string> NormaliseCsvLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool insideQuotes = false;
    auto endLine = [&] {
        if (!current.empty()) {
            lines.push_back(NormaliseRecordLine(current));
            current.clear();
        }
    };
    size_t runStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            insideQuotes = !insideQuotes;
        } else if (c == '\r' || c == '\n') {
            current.append(text.substr(runStart, i - runStart));
            if (c == '\r' && insideQuotes) {
                ++i;
            } else {
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                endLine();
            }
            runStart = i + 1;
        }
    }
    if (runStart < text.size()) {
        current.append(text.substr(runStart));
    }
    endLine();
    return lines;
}

}  // namespace

std::string NormaliseRecordLine(std::string_view line) {
    if (!HoldsSpaceOrDoubledQuote(line)) {
        return std::string(line);
    }
    const std::vector<std::string> fields = SplitCommaText(MarkSpacesAndDoubledQuotes(line));
    // A line of one empty quoted field must still give that one field.
    if (fields.size() == 1 && fields.front().empty()) {
        return "\"\"";
    }
    std::string rebuilt;
    rebuilt.reserve(line.size() + 8);
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            rebuilt.push_back(',');
        }
        AppendRebuiltField(rebuilt, fields[k]);
    }
    return rebuilt;
}

std::string NormaliseCsvText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (const std::string& line : NormaliseCsvLines(text)) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool ProbeCsvFile(const std::string& ansiPath) {
    const std::optional<std::uintmax_t> size = platform::ReadableFileSize(ansiPath);
    return size.has_value() && *size > 0;
}

bool LoadAddressBook(const std::string& ansiPath, AddressBook& book) {
    if (!ProbeCsvFile(ansiPath)) {
        return false;
    }
    // Every character is brought through code page 932 first, so that the
    // rules below see the text the rest of the system will see.
    const std::string text =
        platform::ToAnsi(platform::DecodeText(platform::ReadFileBytes(ansiPath)).text);
    const std::vector<std::string> lines = NormaliseCsvLines(WithCrLfBreaks(text));
    if (lines.empty()) {
        return false;
    }
    std::vector<std::u16string> recordLines;
    recordLines.reserve(lines.size());
    for (const std::string& line : lines) {
        recordLines.push_back(platform::FromAnsi(line));
    }
    book.FirstRecordFields = SplitCommaText(recordLines.front());
    book.RecordLines = std::move(recordLines);
    return true;
}

}  // namespace velkoria
