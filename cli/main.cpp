// velkoria-check: the diagnosis of Velkoria without windows, for big address
// books and for scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/check_options.h"
#include "platform/command_line.h"
#include "platform/memory.h"
#include "platform/standard_streams.h"
#include "platform/write_signals.h"
#include "text/unicode.h"

int main(int argc, char** argv) {
    // A reader that goes away, or a file-size limit, must not end the command
    // before it has cleaned up; the write then fails and is reported.
    platform::LetRefusedWritesFail();
    platform::KeepLargeBlocksInHeap();
    platform::PassStandardStreamBytesThrough();

    const velkoria::ParsedCommandLine parsed =
        velkoria::ParseCommandLine(platform::CommandLineArguments(argc, argv));
    switch (parsed.action) {
        case velkoria::ParsedCommandLine::Action::Help:
            platform::WriteText(stdout, velkoria::UsageText());
            return 0;
        case velkoria::ParsedCommandLine::Action::Version:
            platform::WriteText(stdout, std::string("velkoria-check ") + VELKORIA_VERSION + "\n");
            return 0;
        case velkoria::ParsedCommandLine::Action::UsageError:
            platform::WriteText(stderr, "velkoria-check: " + text::Utf16ToUtf8(parsed.problem) +
                                            "\n詳しくは velkoria-check --help をご覧ください。\n");
            return 2;
        case velkoria::ParsedCommandLine::Action::Check:
            break;
    }
    return velkoria::RunCheckCommand(parsed.options);
}
