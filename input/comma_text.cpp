#include "input/comma_text.h"

namespace velkoria {
namespace {

template <typename Char>
bool IsBlank(Char c) {
    const auto code = static_cast<std::make_unsigned_t<Char>>(c);
    return code >= 1 && code <= 32;
}

template <typename Char>
void Split(std::basic_string_view<Char> line, std::vector<std::basic_string<Char>>& fields) {
    // Fields are overwritten in place so that a loop over many lines reuses
    // their storage instead of allocating afresh for every field.
    size_t count = 0;
    auto nextField = [&]() -> std::basic_string<Char>& {
        if (count == fields.size()) {
            fields.emplace_back();
        }
        std::basic_string<Char>& field = fields[count++];
        field.clear();
        return field;
    };
    const size_t n = line.size();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(line[i])) ++i;
    };
    skipBlanks();
    while (i < n) {
        std::basic_string<Char>& field = nextField();
        if (line[i] == Char('"')) {
            ++i;
            while (i < n) {
                if (line[i] == Char('"')) {
                    if (i + 1 < n && line[i + 1] == Char('"')) {
                        field.push_back(Char('"'));
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                const size_t start = i;
                while (i < n && line[i] != Char('"')) ++i;
                field.append(line.substr(start, i - start));
            }
        } else {
            const size_t start = i;
            while (i < n && !IsBlank(line[i]) && line[i] != Char(',')) ++i;
            field.assign(line.substr(start, i - start));
        }
        skipBlanks();
        if (i < n && line[i] == Char(',')) {
            if (i == n - 1) {
                nextField();
            }
            ++i;
            skipBlanks();
        }
    }
    fields.resize(count);
}

}  // namespace

void SplitCommaText(std::string_view line, std::vector<std::string>& fields) {
    Split(line, fields);
}

void SplitCommaText(std::u16string_view line, std::vector<std::u16string>& fields) {
    Split(line, fields);
}

std::vector<std::string> SplitCommaText(std::string_view line) {
    std::vector<std::string> fields;
    Split(line, fields);
    return fields;
}

std::vector<std::u16string> SplitCommaText(std::u16string_view line) {
    std::vector<std::u16string> fields;
    Split(line, fields);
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
