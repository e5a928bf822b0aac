#pragma once

#include <optional>
#include <string>

namespace velkoria::test_support {

// Sets an environment variable, or removes it (nothing), for as long as the
// object lives; its end puts back what was there.
class ScopedEnvironment {
  public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace velkoria::test_support
