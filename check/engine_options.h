#pragma once

#include <optional>
#include <string>

#include "options/options_file.h"

namespace velkoria {

// What the diagnosis engine works with, fixed for its life.
struct EngineOptions {
    // The folder the data/ files are read from and written to.
    std::string programFolder{};
    // Where the postal index's work files go; empty for programFolder/work.
    // Callers that must not touch the program folder's own work folder
    // give another.
    std::string workFolder{};
    // When set, the level used for every record instead of
    // data/setup.dat, which is then neither read nor written.
    std::optional<MatchLevel> fixedMatchLevel{};
    // When set, whether an address that does not match as written is
    // compared again tolerantly, for every record, instead of what
    // data/tolerance.dat says; the file is then not read.
    std::optional<bool> fixedTolerance{};
    // When set, whether codes of data/JIGYOSYO.CSV are judged and
    // offered, for every record, instead of what data/business_codes.dat
    // says; the file is then not read.
    std::optional<bool> fixedBusinessCodes{};
};

}  // namespace velkoria
