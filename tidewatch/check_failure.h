#pragma once

#include "platform/exceptions.h"

namespace tidewatch {

// A check or an installation that cannot go on; its message tells the user
// why, in the user's language.
class CheckFailure : public platform::Exception {
  public:
    using platform::Exception::Exception;
    std::u16string ClassName() const override { return u"CheckFailure"; }
};

}  // namespace tidewatch
