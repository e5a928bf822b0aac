/*
 * Copies the arguments after argv[0] byte for byte; argc must be at least 1.
 */
#include "platform/command_line.h"

namespace platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace platform
