#include "input/record_field_locator.h"

#include <functional>

#include "input/comma_text.h"

namespace velkoria {
namespace {

// The record as the reader's split sees it once the reader has rewritten it,
// at the same length: a space is no separator but text, and so is each pair
// of quotes, taken from the left, that is not an empty quoted field. Any
// letter that is neither a blank nor a quote nor a comma stands for them.
void Mask(std::string_view record, const std::vector<std::size_t>& emptyFields,
          std::string& masked) {
    masked.assign(record);
    std::size_t nextEmpty = 0;
    for (std::size_t i = 0; i < masked.size(); ++i) {
        if (masked[i] == ' ') {
            masked[i] = 'x';
        } else if (masked[i] == '"' && i + 1 < masked.size() && masked[i + 1] == '"') {
            if (nextEmpty < emptyFields.size() && emptyFields[nextEmpty] == i) {
                ++nextEmpty;
            } else {
                masked[i] = 'x';
                masked[i + 1] = 'x';
            }
            ++i;
        }
    }
}

}  // namespace

std::optional<TextSpan> RecordFieldLocator::Find(std::string_view record, std::size_t column) {
    FindEmptyQuotedFields(record, emptyFields_);
    Mask(record, emptyFields_, masked_);
    SplitCommaText(masked_, views_, unquoted_, column);
    if (views_.size() < column) {
        return std::nullopt;
    }
    const std::string_view field = views_[column - 1];
    // A field is a view of the masked record unless the split found a pair
    // of quotes to undo in it: an empty quoted field inside what the split
    // takes for a quoted string, in a record whose quotes pair in two ways.
    const std::less_equal<const char*> notAfter;
    if (!notAfter(masked_.data(), field.data()) ||
        !notAfter(field.data() + field.size(), masked_.data() + masked_.size())) {
        return std::nullopt;
    }
    const std::size_t start = static_cast<std::size_t>(field.data() - masked_.data());
    return TextSpan{start, start + field.size()};
}

bool RecordFieldLocator::OnlyFieldChanges(std::string_view record, TextSpan span,
                                          std::size_t column, std::string_view text) {
    changed_.assign(record.substr(0, span.start));
    changed_.append(text);
    changed_.append(record.substr(span.end));
    // Most records are cut at their commas alone, before and after, and
    // their other fields are the same pieces of text.
    if (text.find(',') == std::string_view::npos && CutsAtCommasAlone(record) &&
        CutsAtCommasAlone(changed_)) {
        return true;
    }
    before_.assign(normaliser_.Normalise(record));
    SplitCommaText(before_, fieldsBefore_);
    SplitCommaText(normaliser_.Normalise(changed_), fieldsAfter_);
    if (column > fieldsBefore_.size() || fieldsAfter_.size() != fieldsBefore_.size() ||
        fieldsAfter_[column - 1] != text) {
        return false;
    }
    for (std::size_t k = 0; k < fieldsBefore_.size(); ++k) {
        if (k != column - 1 && fieldsAfter_[k] != fieldsBefore_[k]) {
            return false;
        }
    }
    return true;
}

}  // namespace velkoria
