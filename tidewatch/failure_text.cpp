/*
 * Turns a caught exception into text for the user by rethrowing it and letting the first handler
 * that matches choose the words.
 */
#include "tidewatch/failure_text.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "text/unicode.h"

namespace tidewatch {

// `failure` must hold an exception, since rethrowing a null pointer is undefined.
std::u16string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::Exception& known) {
        return known.Message();
    } catch (const std::bad_alloc&) {
        return platform::SystemErrorText(ENOMEM);
    } catch (const std::filesystem::filesystem_error& system) {
        // filesystem_error derives from std::system_error, so its handler has to come first or the
        // path would be lost.
        std::u16string text = platform::SystemErrorText(system.code().value());
        if (!system.path1().empty()) {
            text += u"\n「" + platform::PathText(system.path1().string()) + u"」";
        }
        return text;
    } catch (const std::system_error& system) {
        return platform::SystemErrorText(system.code().value());
    } catch (const std::exception& other) {
        return text::Utf8ToUtf16(other.what());
    } catch (...) {
    }
    // Reached when what was thrown derives from none of the types above, such as a thrown int.
    return u"原因の分からないエラーが発生しました。";
}

}  // namespace tidewatch
