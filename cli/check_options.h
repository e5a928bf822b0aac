#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/column_mapping.h"
#include "options/options_file.h"
#include "run/export_encoding.h"
#include "run/export_text.h"

namespace velkoria {

// What one call of velkoria-check asks for. Paths are ANSI (code page 932).
struct CheckOptions {
    ColumnMapping mapping;
    bool headerOption = false;
    std::optional<MatchLevel> level;
    bool tolerant = false;
    // The codes of data/JIGYOSYO.CSV left out of this run.
    bool noBusinessCodes = false;
    ExportChoice choice = ExportChoice::All;
    ExportEncoding encoding = ExportEncoding::Cp932;
    std::optional<std::string> outputPath;
    // A copy of the book with the sure code of each problem record written in.
    std::optional<std::string> fixOutputPath;
    std::optional<std::string> programFolder;
    bool quiet = false;
    // How many threads judge the records; nothing for one per core.
    std::optional<unsigned> jobs;
    // A tenth column with the postal code candidates of the problem rows.
    bool suggest = false;
    std::string addressBookPath;
};

struct ParsedCommandLine {
    enum class Action { Check, Help, Version, UsageError };
    Action action = Action::UsageError;
    CheckOptions options;
    // For a usage error: what is wrong, for standard error.
    std::u16string problem;
};

// Reads the arguments after the program name. Column rules are the main
// window's: no column twice, a second name only after a name, each address
// part only after the one before it.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The option that chooses entry `entry` of the column mapping ("--name", …).
std::string_view ColumnOptionName(std::size_t entry);

// The text of --help.
const char* UsageText();

}  // namespace velkoria
