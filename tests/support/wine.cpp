#include "tests/support/wine.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace velkoria::test_support {

bool UnderWine() {
#ifdef _WIN32
    // Wine's ntdll tells its version; Windows' has no such call.
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
#endif
}

}  // namespace velkoria::test_support
