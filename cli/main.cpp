// velkoria-check: the diagnosis of Velkoria without windows, for big address
// books and for scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/check_options.h"
#include "platform/memory.h"
#include "platform/write_signals.h"
#include "text/unicode.h"

int main(int argc, char** argv) {
    // A reader that goes away, or a file-size limit, must not end the command
    // before it has cleaned up; the write then fails and is reported.
    platform::LetRefusedWritesFail();
    platform::KeepLargeBlocksInHeap();

    const velkoria::ParsedCommandLine parsed =
        velkoria::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
        case velkoria::ParsedCommandLine::Action::Help:
            std::fputs(velkoria::UsageText(), stdout);
            return 0;
        case velkoria::ParsedCommandLine::Action::Version:
            std::printf("velkoria-check %s\n", VELKORIA_VERSION);
            return 0;
        case velkoria::ParsedCommandLine::Action::UsageError:
            std::fprintf(stderr, "velkoria-check: %s\n%s\n",
                         text::Utf16ToUtf8(parsed.problem).c_str(),
                         "詳しくは velkoria-check --help をご覧ください。");
            return 2;
        case velkoria::ParsedCommandLine::Action::Check:
            break;
    }
    return velkoria::RunCheckCommand(parsed.options);
}
