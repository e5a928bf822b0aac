#include "input/address_book.h"

#include <algorithm>
#include <optional>

#include "input/comma_text.h"
#include "platform/files.h"
#include "text/cp932.h"
#include "text/text_encoding.h"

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

// The position of the first character from `from` that `stops` says to stop
// at, or the size. (find_first_of calls a search of its set per character.)
template <typename Stops>
size_t FindFirst(std::string_view text, size_t from, Stops stops) {
    while (from < text.size() && !stops(text[from])) {
        ++from;
    }
    return from;
}

bool HoldsSpaceOrDoubledQuote(std::string_view line) {
    return line.find(' ') != std::string_view::npos || line.find("\"\"") != std::string_view::npos;
}

// Where a field opens with an empty quoted string: a pair of quotes at the
// start of the line or right after a separating comma, followed by a comma or
// the end. Such a pair is an empty field, not a doubled quote. Separating
// commas are told apart from commas inside quoted fields by walking the line
// field by field.
void FindEmptyQuotedFields(std::string_view line, std::vector<size_t>& starts) {
    starts.clear();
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
            return;
        }
        ++i;
    }
}

// Every space becomes the space marker and every pair of adjacent quotes,
// taken from the left without overlap, the quote marker; a pair that is an
// empty quoted field stays, so that the split yields an empty field for it.
void MarkSpacesAndDoubledQuotes(std::string_view line, const std::vector<size_t>& emptyFields,
                                std::string& marked) {
    size_t nextEmpty = 0;
    marked.clear();
    size_t i = 0;
    while (i < line.size()) {
        const size_t special = FindFirst(line, i, [](char c) { return c == ' ' || c == '"'; });
        marked.append(line.substr(i, special - i));
        i = special;
        if (i == line.size()) {
            break;
        }
        if (line[i] == ' ') {
            marked += kSpaceMarker;
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            if (nextEmpty < emptyFields.size() && emptyFields[nextEmpty] == i) {
                marked += "\"\"";
                ++nextEmpty;
            } else {
                marked += kQuoteMarker;
            }
            i += 2;
        } else {
            marked.push_back('"');
            ++i;
        }
    }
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

// Storage that normalising one line after another reuses, so that a big
// file costs no allocations per line for it.
struct LineScratch {
    std::vector<size_t> emptyFields;
    std::string marked;
    std::vector<std::string> fields;
    std::string rebuilt;
};

// The normalised line: `line` itself when it needs no change, else a view of
// `scratch.rebuilt`.
std::string_view Normalise(std::string_view line, LineScratch& scratch) {
    if (!HoldsSpaceOrDoubledQuote(line)) {
        return line;
    }
    FindEmptyQuotedFields(line, scratch.emptyFields);
    MarkSpacesAndDoubledQuotes(line, scratch.emptyFields, scratch.marked);
    SplitCommaText(scratch.marked, scratch.fields);
    std::string& rebuilt = scratch.rebuilt;
    rebuilt.clear();
    // A line of one empty quoted field must still give that one field.
    if (scratch.fields.size() == 1 && scratch.fields.front().empty()) {
        rebuilt = "\"\"";
        return rebuilt;
    }
    for (size_t k = 0; k < scratch.fields.size(); ++k) {
        if (k > 0) {
            rebuilt.push_back(',');
        }
        AppendRebuiltField(rebuilt, scratch.fields[k]);
    }
    return rebuilt;
}

// Hands each non-empty line of the text to `take`, normalised, in one pass.
// A line break of any kind (CR LF, CR, LF) ends a line, except inside quotes:
// there it goes without a trace, so a quoted field that spans lines is joined
// directly.
template <typename Take>
void ForEachNormalisedLine(std::string_view text, Take take) {
    std::string current;
    LineScratch scratch;
    bool insideQuotes = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t special =
            FindFirst(text, i, [](char c) { return c == '"' || c == '\r' || c == '\n'; });
        current.append(text.substr(i, special - i));
        i = special;
        if (i == text.size()) {
            break;
        }
        const char c = text[i++];
        if (c == '"') {
            insideQuotes = !insideQuotes;
            current.push_back(c);
            continue;
        }
        if (c == '\r' && i < text.size() && text[i] == '\n') {
            ++i;
        }
        if (!insideQuotes && !current.empty()) {
            take(Normalise(current, scratch));
            current.clear();
        }
    }
    if (!current.empty()) {
        take(Normalise(current, scratch));
    }
}

}  // namespace

std::string NormaliseRecordLine(std::string_view line) {
    LineScratch scratch;
    return std::string(Normalise(line, scratch));
}

std::string NormaliseCsvText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    ForEachNormalisedLine(text, [&](std::string_view line) {
        out += line;
        out += "\r\n";
    });
    return out;
}

bool ProbeCsvFile(const std::string& path) {
    const std::optional<std::uintmax_t> size = platform::ReadableFileSize(path);
    return size.has_value() && *size > 0;
}

bool LoadAddressBook(const std::string& path, AddressBook& book) {
    if (!ProbeCsvFile(path)) {
        return false;
    }
    // Every character is brought through code page 932 first, so that the
    // rules below see the text the rest of the system will see.
    const std::string text = text::DecodeToAnsi(platform::ReadFileBytes(path));
    std::vector<std::u16string> recordLines;
    ForEachNormalisedLine(
        text, [&](std::string_view line) { recordLines.push_back(text::FromAnsi(line)); });
    if (recordLines.empty()) {
        return false;
    }
    book.FirstRecordFields = SplitCommaText(recordLines.front());
    book.RecordLines = std::move(recordLines);
    return true;
}

}  // namespace velkoria
