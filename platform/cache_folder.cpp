/*
 * Asks the installed hook for the cache folder, the system only without one.
 */
#include "platform/cache_folder.h"

#include "platform/hooks.h"

namespace platform {

std::optional<std::string> CacheFolder() {
    const auto& folder = InstalledHooks().cacheFolder;
    return folder ? folder() : SystemCacheFolder();
}

}  // namespace platform
