/*
 * Accepts a name only as a single path component: not empty, no dot entry, no separator or control
 * character.
 */
#include "platform/files.h"

namespace platform {

bool IsPlainFileName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") {
        return false;
    }
    for (const char16_t c : name) {
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\') {
            return false;
        }
    }
    return true;
}

}  // namespace platform
