#pragma once

namespace platform {

// A write that the system refuses then fails with an error that the caller
// reports and cleans up after, instead of ending the process on the spot: a
// write to a reader that has gone (SIGPIPE, the write gives EPIPE) and a
// write beyond the file-size limit (SIGXFSZ, the write gives EFBIG).
void LetRefusedWritesFail();

}  // namespace platform
