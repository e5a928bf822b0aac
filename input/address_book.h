#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "text/line_list.h"

namespace velkoria {

// An address book as the main window holds it: one normalised line per
// record in code page 932, shared with the results judged from them, and the
// fields of the first line as the column list labels them; and where it was
// read from, and what the file was then, so that a copy written later from
// the file itself can tell whether it is still the book that was judged.
struct AddressBook {
    std::shared_ptr<const text::LineList> RecordLines = std::make_shared<text::LineList>();
    std::vector<std::u16string> FirstRecordFields;
    std::string Path{};
    std::optional<platform::FileIdentity> Identity{};
};

// What the main window shows when a file cannot be taken in.
inline constexpr char16_t kImportErrorMessage[] = u"CSVファイルのインポートエラーが発生しました！";

// True when `path` names an existing, readable file of at least one byte.
bool ProbeCsvFile(const std::string& path);

// Reads and normalises the file into `book`. Returns false, leaving `book`
// alone, when the probe fails or the file yields no line at all (nothing but
// line breaks), since there is then no first line to list the columns from.
// A read that fails after the probe throws.
bool LoadAddressBook(const std::string& path, AddressBook& book);

// Rewrites the whole text (code page 932, lines ended by CR LF, CR or LF) so
// that a later split by SplitCommaText yields the fields the file means: line
// breaks inside quoted fields vanish, empty lines go, every output line ends
// with CR LF.
std::string NormaliseCsvText(std::string_view text);

// Rewrites one line (code page 932, no line break in it) for the same purpose.
std::string NormaliseRecordLine(std::string_view line);

}  // namespace velkoria
