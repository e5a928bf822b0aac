/*
 * Turns Windows error numbers into a Japanese sentence followed by the system's own message in
 * parentheses. Numbers cross the shared interface as int and become DWORD again here, with their
 * bits unchanged. The system's message is trimmed to fit inside the parentheses, and a number
 * without a message is shown as digits.
 */
#include <windows.h>

#include "platform/system_error_text.h"
#include "text/unicode.h"

// Windows' error for an operation that a folder does not support, which
// mingw-w64's headers lack.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif

namespace platform {
namespace {

const char16_t* JapaneseText(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return u"ディスクの空き容量が足りません";
        case ERROR_ACCESS_DENIED:
        // A file that another program holds open or has locked gets the same sentence as one the
        // user has no right to.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return u"アクセスが許可されていません";
        case ERROR_WRITE_PROTECT:
            return u"読み取り専用の場所のため書き込めません";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return u"ファイルまたはフォルダーが見つかりません";
        case ERROR_TOO_MANY_OPEN_FILES:
            return u"同時に開けるファイルの数が上限に達しています";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return u"メモリが不足しています";
        case ERROR_FILE_TOO_LARGE:
            return u"ファイルの大きさが上限を超えます";
        case ERROR_DIRECTORY_NOT_SUPPORTED:
            return u"ファイルではなくフォルダーです";
        case ERROR_DIRECTORY:
            return u"フォルダーではありません";
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return u"同じ名前のものが既にあります";
        case ERROR_CANT_RESOLVE_FILENAME:
            return u"リンクのため使えません";
        case ERROR_FILENAME_EXCED_RANGE:
            return u"名前が長すぎます";
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_IO_DEVICE:
            return u"ディスクの読み書きに失敗しました";
        default:
            return u"システムのエラーが発生しました";
    }
}

// The system's own words for the error, in the language of the system.
std::u16string SystemText(DWORD error) {
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the function allocates the text itself and expects the address of the
    // pointer where the buffer would go, hence the cast; LocalFree must release it. IGNORE_INSERTS
    // leaves placeholders such as %1 as they are, since no arguments are passed to fill them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::u16string text;
    if (length != 0 && message != nullptr) {
        text.assign(message, message + length);
        ::LocalFree(message);
    }
    // System messages usually end in a full stop and CR LF, which would put the closing
    // parenthesis on a line of its own: "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ' ||
                             text.back() == u'.' || text.back() == u'。')) {
        text.pop_back();
    }
    // Reached when the system has no message, and also when trimming left nothing; 9999 without a
    // message gives "Error 9999".
    if (text.empty()) {
        text = u"Error " + text::Utf8ToUtf16(std::to_string(error));
    }
    return text;
}

}  // namespace

std::u16string SystemErrorText(int error) {
    const auto code = static_cast<DWORD>(error);
    return std::u16string(JapaneseText(code)) + u"（" + SystemText(code) + u"）";
}

// A later API call may overwrite the number, so this must be read straight after the failure.
int LastSystemError() { return static_cast<int>(::GetLastError()); }

bool IsAlreadyThere(int error) {
    const auto code = static_cast<DWORD>(error);
    // Creating a folder reports the first of these, creating a file with CREATE_NEW the second.
    return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
}

}  // namespace platform
