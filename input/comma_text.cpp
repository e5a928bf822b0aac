#include "input/comma_text.h"

#include "text/byte_scan.h"

namespace velkoria {
namespace {

template <typename Char>
bool IsBlank(Char c) {
    const auto code = static_cast<std::make_unsigned_t<Char>>(c);
    return code >= 1 && code <= 32;
}

// Where an unquoted field that starts at `from` ends: at the first blank or
// comma, or the end.
size_t UnquotedFieldEnd(std::string_view line, size_t from) {
    return text::ScanTo(
        line, from,
        [](std::uint64_t word) {
            return text::BytesBelow(word, 33) | text::BytesEqualTo(word, ',');
        },
        [](char c) { return IsBlank(c) || c == ','; });
}

size_t UnquotedFieldEnd(std::u16string_view line, size_t from) {
    while (from < line.size() && !IsBlank(line[from]) && line[from] != u',') ++from;
    return from;
}

// The next quote from `from`, or the end.
size_t NextQuote(std::string_view line, size_t from) {
    return text::ScanTo(
        line, from, [](std::uint64_t word) { return text::BytesEqualTo(word, '"'); },
        [](char c) { return c == '"'; });
}

size_t NextQuote(std::u16string_view line, size_t from) {
    while (from < line.size() && line[from] != u'"') ++from;
    return from;
}

// Cuts the line and hands each field to `fields`: Plain(text) for a field
// that is exactly a piece of the line, Unquoted(text) for the inside of a
// quoted string that holds doubled quotes, each pair still two.
template <typename Char, typename Fields>
void Split(std::basic_string_view<Char> line, Fields& fields) {
    const size_t n = line.size();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(line[i])) ++i;
    };
    skipBlanks();
    while (i < n && !fields.Full()) {
        if (line[i] == Char('"')) {
            const size_t start = ++i;
            bool doubled = false;
            while ((i = NextQuote(line, i)) < n) {
                if (i + 1 < n && line[i + 1] == Char('"')) {
                    doubled = true;
                    i += 2;
                    continue;
                }
                break;
            }
            const std::basic_string_view<Char> inside = line.substr(start, i - start);
            if (doubled) {
                fields.Unquoted(inside);
            } else {
                fields.Plain(inside);
            }
            if (i < n) {
                ++i;  // the closing quote
            }
        } else {
            const size_t start = i;
            i = UnquotedFieldEnd(line, i);
            fields.Plain(line.substr(start, i - start));
        }
        skipBlanks();
        if (i < n && line[i] == Char(',')) {
            if (i == n - 1 && !fields.Full()) {
                fields.Plain(line.substr(n));
            }
            ++i;
            skipBlanks();
        }
    }
}

// Appends the inside of a quoted string with each doubled quote made one.
template <typename Text, typename Char>
void AppendUnquoted(Text& out, std::basic_string_view<Char> inside) {
    for (size_t i = 0; i < inside.size(); ++i) {
        out.push_back(inside[i]);
        if (inside[i] == Char('"')) {
            ++i;
        }
    }
}

// Counts the fields without keeping them.
template <typename Char>
class FieldCount {
  public:
    size_t Count() const { return count_; }
    bool Full() const { return false; }
    void Plain(std::basic_string_view<Char>) { ++count_; }
    void Unquoted(std::basic_string_view<Char>) { ++count_; }

  private:
    size_t count_ = 0;
};

// From this length on, a line is counted before it is split, so that a list
// takes exactly the room its fields need: a long line of empty fields would
// otherwise cost up to twice that while the list grows.
constexpr size_t kCountedLineLength = 4096;

// Fields as strings, overwritten in place so that a loop over many lines
// reuses their storage instead of allocating afresh for every field.
template <typename Char>
class FieldStrings {
  public:
    FieldStrings(std::basic_string_view<Char> line, std::vector<std::basic_string<Char>>& fields)
        : fields_(fields) {
        if (line.size() >= kCountedLineLength) {
            FieldCount<Char> count;
            Split(line, count);
            fields_.reserve(count.Count());
        }
    }
    ~FieldStrings() { fields_.resize(count_); }
    FieldStrings(const FieldStrings&) = delete;
    FieldStrings& operator=(const FieldStrings&) = delete;

    bool Full() const { return false; }
    void Plain(std::basic_string_view<Char> text) { Next().assign(text); }
    void Unquoted(std::basic_string_view<Char> inside) {
        std::basic_string<Char>& field = Next();
        field.clear();
        AppendUnquoted(field, inside);
    }

  private:
    std::basic_string<Char>& Next() {
        if (count_ == fields_.size()) {
            fields_.emplace_back();
        }
        return fields_[count_++];
    }

    std::vector<std::basic_string<Char>>& fields_;
    size_t count_ = 0;
};

class FieldViews {
  public:
    FieldViews(std::string_view line, std::vector<std::string_view>& fields, std::string& unquoted,
               size_t mostFields)
        : fields_(fields), unquoted_(unquoted), mostFields_(mostFields) {
        fields_.clear();
        unquoted_.clear();
        // Never more than the line, so the views into it stay where they are.
        unquoted_.reserve(line.size());
    }

    bool Full() const { return fields_.size() >= mostFields_; }
    void Plain(std::string_view text) { fields_.push_back(text); }
    void Unquoted(std::string_view inside) {
        const size_t start = unquoted_.size();
        AppendUnquoted(unquoted_, inside);
        fields_.push_back(std::string_view(unquoted_).substr(start));
    }

  private:
    std::vector<std::string_view>& fields_;
    std::string& unquoted_;
    size_t mostFields_;
};

}  // namespace

void SplitCommaText(std::string_view line, std::vector<std::string>& fields) {
    FieldStrings<char> out(line, fields);
    Split(line, out);
}

void SplitCommaText(std::u16string_view line, std::vector<std::u16string>& fields) {
    FieldStrings<char16_t> out(line, fields);
    Split(line, out);
}

void SplitCommaText(std::string_view line, std::vector<std::string_view>& fields,
                    std::string& unquoted, size_t mostFields) {
    FieldViews out(line, fields, unquoted, mostFields);
    Split(line, out);
}

size_t CountCommaFields(std::string_view line) {
    FieldCount<char> count;
    Split(line, count);
    return count.Count();
}

std::vector<std::string> SplitCommaText(std::string_view line) {
    std::vector<std::string> fields;
    SplitCommaText(line, fields);
    return fields;
}

std::vector<std::u16string> SplitCommaText(std::u16string_view line) {
    std::vector<std::u16string> fields;
    SplitCommaText(line, fields);
    return fields;
}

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
