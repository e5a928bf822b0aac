/*
 * Ignores both signals for the whole process, so that the refused write itself returns the error.
 */
#include <signal.h>

#include "platform/write_signals.h"

namespace platform {

void LetRefusedWritesFail() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
