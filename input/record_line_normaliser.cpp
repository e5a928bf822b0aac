#include "input/record_line_normaliser.h"

#include <algorithm>

#include "input/comma_text.h"
#include "text/byte_scan.h"

namespace velkoria {
namespace {

// Stand-ins that carry a space and a doubled quote through SplitCommaText,
// which would otherwise cut at the one and undo the other. They differ
// because they come back differently.
constexpr std::string_view kSpaceMarker = "(c)_Tessaranvolk_2009";
constexpr std::string_view kQuoteMarker = "(c)_2009_Tessaranvolk";
// How both begin: a line without it holds neither.
constexpr std::string_view kMarkerStart = "(c)_";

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

void RebuildPlainLine(std::string_view line, std::string& rebuilt) {
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        const std::string_view field = line.substr(start, comma - start);
        if (field.find(' ') != std::string_view::npos) {
            rebuilt.push_back('"');
            rebuilt.append(field);
            rebuilt.push_back('"');
        } else {
            rebuilt.append(field);
        }
        if (comma == std::string_view::npos) {
            return;
        }
        rebuilt.push_back(',');
        start = comma + 1;
    }
}

}  // namespace

bool CutsAtCommasAlone(std::string_view line) {
    const size_t special = text::ScanTo(
        line, 0,
        [](std::uint64_t word) {
            return text::BytesBelow(word, 32) | text::BytesEqualTo(word, '"');
        },
        [](char c) { return c == '"' || IsControl(c); });
    return special == line.size() && line.find(kMarkerStart) == std::string_view::npos;
}

std::string_view RecordLineNormaliser::Normalise(std::string_view line) {
    if (!HoldsSpaceOrDoubledQuote(line)) {
        return line;
    }
    std::string& rebuilt = rebuilt_;
    rebuilt.clear();
    // Such a line splits at its commas alone, and a field comes back quoted
    // exactly when it holds a space: the markers' rewrite, worked out
    // directly.
    if (CutsAtCommasAlone(line)) {
        RebuildPlainLine(line, rebuilt);
        return rebuilt;
    }
    FindEmptyQuotedFields(line, emptyFields_);
    MarkSpacesAndDoubledQuotes(line, emptyFields_, marked_);
    SplitCommaText(marked_, fields_);
    // A line of one empty quoted field must still give that one field.
    if (fields_.size() == 1 && fields_.front().empty()) {
        rebuilt = "\"\"";
        return rebuilt;
    }
    for (size_t k = 0; k < fields_.size(); ++k) {
        if (k > 0) {
            rebuilt.push_back(',');
        }
        AppendRebuiltField(rebuilt, fields_[k]);
    }
    return rebuilt;
}

void RecordLineNormaliser::EndLine(std::string& lines) {
    if (!current_.empty()) {
        lines += Normalise(current_);
        lines.push_back('\n');
        current_.clear();
    }
}

// A line break of any kind (CR LF, CR, LF) ends a line, except inside quotes:
// there it goes without a trace, so a quoted field that spans lines is joined
// directly.
void RecordLineNormaliser::Add(std::string_view text, std::string& lines) {
    if (text.empty()) {
        return;
    }
    size_t i = afterCr_ && text[0] == '\n' ? 1 : 0;
    afterCr_ = false;
    while (i < text.size()) {
        const size_t special = text::ScanTo(
            text, i,
            [](std::uint64_t word) {
                return text::BytesEqualTo(word, '"') | text::BytesEqualTo(word, '\r') |
                       text::BytesEqualTo(word, '\n');
            },
            [](char c) { return c == '"' || c == '\r' || c == '\n'; });
        current_.append(text.substr(i, special - i));
        i = special;
        if (i == text.size()) {
            break;
        }
        const char c = text[i++];
        if (c == '"') {
            insideQuotes_ = !insideQuotes_;
            current_.push_back(c);
            continue;
        }
        if (c == '\r') {
            if (i == text.size()) {
                afterCr_ = true;
            } else if (text[i] == '\n') {
                ++i;
            }
        }
        if (!insideQuotes_) {
            EndLine(lines);
        }
    }
}

void RecordLineNormaliser::Finish(std::string& lines) { EndLine(lines); }

}  // namespace velkoria
