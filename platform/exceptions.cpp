#include "platform/exceptions.h"

#include "platform/unicode.h"

namespace platform {

Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(Utf16ToUtf8(message_)) {}

EStringListError ListIndexError(long long index) {
    return EStringListError(u"List index out of bounds (" + Utf8ToUtf16(std::to_string(index)) +
                            u")");
}

}  // namespace platform
