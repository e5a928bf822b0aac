#include "platform/memory.h"

namespace platform {

// Windows' heap has no such setting: a block of many megabytes always comes
// from the system, and goes back to it when freed.
void KeepLargeBlocksInHeap() {}

}  // namespace platform
