#include "input/comma_text.h"

namespace velkoria {
namespace {

template <typename Char>
bool IsBlank(Char c) {
    const auto code = static_cast<std::make_unsigned_t<Char>>(c);
    return code >= 1 && code <= 32;
}

// The splitting rule, once: `sink` hears where each of the first `limit`
// fields starts and the pieces of its text, so that the fields can be
// counted before they are stored.
template <typename Char, typename Sink>
void Scan(std::basic_string_view<Char> line, std::size_t limit, Sink& sink) {
    std::size_t count = 0;
    auto startField = [&] {
        ++count;
        sink.Start();
    };
    const size_t n = line.size();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(line[i])) ++i;
    };
    skipBlanks();
    while (i < n && count < limit) {
        startField();
        if (line[i] == Char('"')) {
            ++i;
            while (i < n) {
                if (line[i] == Char('"')) {
                    if (i + 1 < n && line[i + 1] == Char('"')) {
                        sink.Append(line.substr(i, 1));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                const size_t start = i;
                while (i < n && line[i] != Char('"')) ++i;
                sink.Append(line.substr(start, i - start));
            }
        } else {
            const size_t start = i;
            while (i < n && !IsBlank(line[i]) && line[i] != Char(',')) ++i;
            sink.Append(line.substr(start, i - start));
        }
        skipBlanks();
        if (i < n && line[i] == Char(',')) {
            if (i == n - 1 && count < limit) {
                startField();
            }
            ++i;
            skipBlanks();
        }
    }
}

struct FieldCounter {
    std::size_t count = 0;
    void Start() { ++count; }
    template <typename Piece>
    void Append(Piece) {}
};

// Fields are overwritten in place so that a loop over many lines reuses
// their storage instead of allocating afresh for every field.
template <typename Char>
struct FieldWriter {
    std::vector<std::basic_string<Char>>& fields;
    std::size_t count = 0;
    void Start() {
        if (count == fields.size()) {
            fields.emplace_back();
        }
        fields[count++].clear();
    }
    void Append(std::basic_string_view<Char> piece) { fields[count - 1].append(piece); }
};

// From this length on, a line is counted before it is split, so that the
// list takes exactly the room its fields need: a long line of empty fields
// would otherwise cost twice that while the list grows.
constexpr std::size_t kCountedLineLength = 4096;

template <typename Char>
void Split(std::basic_string_view<Char> line, std::vector<std::basic_string<Char>>& fields,
           std::size_t limit) {
    if (line.size() >= kCountedLineLength) {
        FieldCounter counter;
        Scan(line, limit, counter);
        fields.reserve(counter.count);
    }
    FieldWriter<Char> writer{fields};
    Scan(line, limit, writer);
    fields.resize(writer.count);
}

}  // namespace

void SplitCommaText(std::string_view line, std::vector<std::string>& fields, std::size_t limit) {
    Split(line, fields, limit);
}

void SplitCommaText(std::u16string_view line, std::vector<std::u16string>& fields) {
    Split(line, fields, kAllFields);
}

std::vector<std::string> SplitCommaText(std::string_view line) {
    std::vector<std::string> fields;
    Split(line, fields, kAllFields);
    return fields;
}

std::vector<std::u16string> SplitCommaText(std::u16string_view line) {
    std::vector<std::u16string> fields;
    Split(line, fields, kAllFields);
    return fields;
}

void AppendQuotedField(std::string& out, std::string_view field) {
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace velkoria
