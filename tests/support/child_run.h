#pragma once

#include <functional>
#include <string>

namespace velkoria::test_support {

// Runs `attempt` in a child process of its own, after `setUp` (limits, a
// mount of its own, another user), so that what they change stays there,
// and returns what `attempt` returned; "(child failed)" when the child did
// not get that far.
std::string RunInChild(const std::function<void()>& setUp,
                       const std::function<std::string()>& attempt);

}  // namespace velkoria::test_support
