#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/record_line_normaliser.h"

namespace velkoria {

// A piece of a text: its first position and its end.
struct TextSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

// Where one field of an address book's record lies in the record's own text,
// so that a copy of the book can carry other text there while every other
// field reads as before. The record is its text as RecordLineNormaliser takes
// it in (its quoted line breaks taken out), in any encoding whose code units
// stand one byte each here: what matters is only where the ASCII quotes,
// commas, spaces and control characters are.
class RecordFieldLocator {
  public:
    // The text of field `column` (1-based, as the reader's split counts its
    // fields): inside the quotes of a quoted field, the whole of a bare one,
    // without the blanks the split drops around it. Nothing when the record
    // has fewer fields.
    std::optional<TextSpan> Find(std::string_view record, std::size_t column);

    // Whether the record with `text` in place of `span` (field `column`, as
    // Find gave it) reads as the same fields but that one, which reads
    // `text`. Checked with the reader's own rewrite, so that a record the
    // reader reads in a way of its own (say an unquoted field that starts
    // with a doubled quote) is never changed in any other field.
    bool OnlyFieldChanges(std::string_view record, TextSpan span, std::size_t column,
                          std::string_view text);

  private:
    std::vector<std::size_t> emptyFields_;
    std::string masked_;
    std::vector<std::string_view> views_;
    std::string unquoted_;
    RecordLineNormaliser normaliser_;
    std::string changed_;
    std::string before_;
    std::vector<std::string> fieldsBefore_;
    std::vector<std::string> fieldsAfter_;
};

}  // namespace velkoria
