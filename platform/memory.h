#pragma once

namespace platform {

// Big address books allocate and free blocks of many megabytes one after the
// other: the file, its lines, the result rows, the export. Keeping such
// blocks in the process's own heap lets a later block reuse the pages of an
// earlier one, instead of the system mapping fresh zeroed pages each time.
void KeepLargeBlocksInHeap();

}  // namespace platform
