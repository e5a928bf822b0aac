#include "tests/support/scoped_environment.h"

#include <cstdlib>

#ifdef _WIN32
#include "platform/wide_text_win.h"
#endif

namespace velkoria::test_support {
namespace {

std::optional<std::string> Get(const std::string& name) {
#ifdef _WIN32
    if (const wchar_t* value = ::_wgetenv(platform::WideText(name).c_str())) {
        return platform::Utf8Text(value);
    }
#else
    if (const char* value = std::getenv(name.c_str())) {
        return std::string(value);
    }
#endif
    return std::nullopt;
}

void Put(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // The C runtime's copy and the process's own, which the system reads, in
    // wide text, which keeps every character; an empty value removes it.
    ::_wputenv_s(platform::WideText(name).c_str(), platform::WideText(value.value_or("")).c_str());
#else
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
#endif
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(Get(name_)) {
    Put(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { Put(name_, previous_); }

}  // namespace velkoria::test_support
