/*
 * Holds each message in UTF-16 for reports and in UTF-8 for what(), converted once at
 * construction.
 */
#include "platform/exceptions.h"

#include "text/unicode.h"

namespace platform {

// The conversion reads the member, since the parameter has been moved from; this needs message_
// declared before utf8_.
Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(text::Utf16ToUtf8(message_)) {}

// Index -1 gives "List index out of bounds (-1)".
EStringListError ListIndexError(long long index) {
    return EStringListError(u"List index out of bounds (" +
                            text::Utf8ToUtf16(std::to_string(index)) + u")");
}

}  // namespace platform
