#include "platform/write_signals.h"

namespace platform {

// Windows ends no process for a refused write: a write to a pipe whose reader
// has gone, or to a full disk, fails, and the caller is told.
void LetRefusedWritesFail() {}

}  // namespace platform
