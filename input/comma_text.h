#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkoria {

// Cuts one line into its fields: commas separate, blanks (codes 1 to 32)
// around fields are dropped and a blank inside an unquoted field starts the
// next one, a quoted string may hold commas and doubled quotes. None of the
// characters involved can be the second byte of a code page 932 character,
// so code page 932 bytes and UTF-16 text give the same fields.
std::vector<std::string> SplitCommaText(std::string_view line);
std::vector<std::u16string> SplitCommaText(std::u16string_view line);

// The same, into a caller's list, so that a loop can reuse its storage.
void SplitCommaText(std::string_view line, std::vector<std::string>& fields);
void SplitCommaText(std::u16string_view line, std::vector<std::u16string>& fields);

// The same fields as views, copying nothing that need not be copied: a field
// is a view of the line (an empty last field, of its end), or, when it
// holds doubled quotes, of `unquoted`, which holds it with each pair made
// one. The views live as long as the line and `unquoted` stay untouched.
// With `mostFields`, only the first so many fields, for a reader that needs
// no more; the rest of the line is not looked at.
inline constexpr std::size_t kAllFields = SIZE_MAX;
void SplitCommaText(std::string_view line, std::vector<std::string_view>& fields,
                    std::string& unquoted, std::size_t mostFields = kAllFields);

// How many fields SplitCommaText gives, at no cost in room.
std::size_t CountCommaFields(std::string_view line);

// Where a field opens with an empty quoted string: a pair of quotes at the
// start of the line or right after a separating comma, followed by a comma or
// the end. Such a pair is an empty field, not a doubled quote. Separating
// commas are told apart from commas inside quoted fields by walking the line
// field by field.
void FindEmptyQuotedFields(std::string_view line, std::vector<std::size_t>& starts);

// Appends the field in double quotes with its own double quotes doubled,
// the form that SplitCommaText reads back as that one field.
void AppendQuotedField(std::string& out, std::string_view field);

}  // namespace velkoria
