/*
 * Turns comma text into normalised record lines, from a string or from a file. The string
 * functions run a RecordLineNormaliser directly. LoadAddressBook pulls its lines from an
 * AddressBookReader into a fresh list and assigns to the book only once that list holds a line.
 */
#include "input/address_book.h"

#include <optional>

#include "input/address_book_reader.h"
#include "input/comma_text.h"
#include "input/record_line_normaliser.h"
#include "platform/files.h"
#include "text/cp932.h"

namespace velkoria {

std::string NormaliseRecordLine(std::string_view line) {
    RecordLineNormaliser normaliser;
    return std::string(normaliser.Normalise(line));
}

std::string NormaliseCsvText(std::string_view text) {
    RecordLineNormaliser normaliser;
    std::string lines;
    normaliser.Add(text, lines);
    normaliser.Finish(lines);
    std::string out;
    // Each line grows by one CR, so this is room enough when lines average 16 bytes or more with
    // their LF: 1600 bytes reserve 1700, for up to 100 lines.
    out.reserve(lines.size() + lines.size() / 16);
    for (const char c : lines) {
        if (c == '\n') {
            out.push_back('\r');
        }
        out.push_back(c);
    }
    return out;
}

bool ProbeCsvFile(const std::string& path) {
    const std::optional<std::uintmax_t> size = platform::ReadableFileSize(path);
    return size.has_value() && *size > 0;
}

bool LoadAddressBook(const std::string& path, AddressBook& book) {
    // Taken before the read: a change during it then tells as one after it.
    std::optional<platform::FileIdentity> identity = platform::IdentifyFile(path);
    AddressBookReader reader;
    if (!reader.Open(path)) {
        return false;
    }
    reader.ReadAhead();
    auto recordLines = std::make_shared<text::LineList>();
    while (const std::optional<std::string_view> line = reader.NextLine()) {
        recordLines->Add(*line);
    }
    if (recordLines->empty()) {
        return false;
    }
    // Has to come before the move below, which leaves recordLines null.
    book.FirstRecordFields = SplitCommaText(text::FromAnsi(recordLines->front()));
    book.RecordLines = std::move(recordLines);
    book.Path = path;
    book.Identity = identity;
    return true;
}

}  // namespace velkoria
