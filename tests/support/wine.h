#pragma once

namespace velkoria::test_support {

// Whether the tests run under Wine, whose Windows lacks a few things of
// Windows 10 that a test may need; false on Linux and on Windows itself.
bool UnderWine();

}  // namespace velkoria::test_support
