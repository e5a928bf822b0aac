/*
 * Feeds a byte string to WriteFile piece by piece, dropping what each call reports as written,
 * until nothing is left or a call fails.
 */
#include "platform/write_all_win.h"

#include <algorithm>
#include <cstddef>

namespace platform {

DWORD WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile counts in 32 bits, so a piece stops at 1 GiB.
        constexpr std::size_t kLargestWrite = 1 << 30;
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data(),
                         static_cast<DWORD>(std::min(bytes.size(), kLargestWrite)), &put,
                         nullptr)) {
            return ::GetLastError();
        }
        bytes.remove_prefix(put);
    }
    return 0;
}

}  // namespace platform
