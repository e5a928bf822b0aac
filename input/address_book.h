#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkoria {

// An address book as the main window holds it: one normalised line per
// record (UTF-16, every character one that code page 932 holds), and the
// fields of the first line as the column list labels them.
struct AddressBook {
    std::vector<std::u16string> RecordLines;
    std::vector<std::u16string> FirstRecordFields;
};

// True when `ansiPath` names an existing, readable file of at least one byte.
bool ProbeCsvFile(const std::string& ansiPath);

// Reads and normalises the file into `book`; leaves `book` alone and returns
// false when the probe fails. A read that fails after the probe throws.
bool LoadAddressBook(const std::string& ansiPath, AddressBook& book);

// Rewrites the whole text so that a later split by SplitCommaText yields the
// fields the file means; every output line ends with CR LF.
std::u16string NormaliseCsvText(std::u16string_view text);

// Rewrites one line (no line break in it) for the same purpose.
std::u16string NormaliseRecordLine(std::u16string_view line);

}  // namespace velkoria
