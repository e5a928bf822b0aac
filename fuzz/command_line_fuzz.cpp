// The command's arguments: whatever they are, the parse gives help, the
// version, a usage problem that says what is wrong, or a check whose columns
// obey the main window's rules and whose paths are the arguments themselves.
#include <algorithm>
#include <cstdint>
#include <set>

#include "cli/check_options.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria;
    using namespace velkoria::fuzz;
    std::vector<std::string> args;
    for (std::string_view piece : Pieces(AsText(data, size), '\0')) {
        args.emplace_back(piece);
    }
    const ParsedCommandLine parsed = ParseCommandLine(args);
    const bool asksForHelp = std::find(args.begin(), args.end(), "--help") != args.end();
    const bool asksForVersion = std::find(args.begin(), args.end(), "--version") != args.end();
    switch (parsed.action) {
        case ParsedCommandLine::Action::Help:
            FUZZ_CHECK(asksForHelp);
            return 0;
        case ParsedCommandLine::Action::Version:
            FUZZ_CHECK(asksForVersion && !asksForHelp);
            return 0;
        case ParsedCommandLine::Action::UsageError:
            FUZZ_CHECK(!asksForHelp && !asksForVersion);
            FUZZ_CHECK(!parsed.problem.empty());
            return 0;
        case ParsedCommandLine::Action::Check:
            break;
    }
    FUZZ_CHECK(!asksForHelp && !asksForVersion);
    const CheckOptions& options = parsed.options;
    const ColumnMapping& mapping = options.mapping;
    FUZZ_CHECK(mapping.postalCodeColumn > 0);
    std::set<std::int32_t> chosen;
    for (std::size_t entry = 0; entry < ColumnMapping::kEntryCount; ++entry) {
        const std::int32_t column = mapping.Entry(entry);
        FUZZ_CHECK(column >= 0);
        FUZZ_CHECK(column == 0 || chosen.insert(column).second);
    }
    FUZZ_CHECK(mapping.name2Column == 0 || mapping.nameColumn != 0);
    FUZZ_CHECK(mapping.address2Column == 0 || mapping.address1Column != 0);
    FUZZ_CHECK(mapping.address3Column == 0 || mapping.address2Column != 0);
    FUZZ_CHECK(mapping.address4Column == 0 || mapping.address3Column != 0);

    // The book is the one argument that is no option and no option's value;
    // paths are taken byte for byte.
    FUZZ_CHECK(std::find(args.begin(), args.end(), options.addressBookPath) != args.end());
    FUZZ_CHECK(!options.addressBookPath.starts_with("-"));
    auto follows = [&](std::string_view option, const std::string& value) {
        for (std::size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] == option && args[i + 1] == value) {
                return true;
            }
        }
        return false;
    };
    if (options.outputPath) {
        FUZZ_CHECK(follows("--output", *options.outputPath));
    }
    if (options.programFolder) {
        FUZZ_CHECK(follows("--program-folder", *options.programFolder));
    }
    return 0;
}
