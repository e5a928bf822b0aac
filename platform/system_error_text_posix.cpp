/*
 * Maps errno values to Japanese sentences and appends strerror's text in full-width parentheses.
 * Numbers without a sentence of their own share a general one, and only the appended text then
 * tells them apart.
 */
#include <cerrno>
#include <cstring>

#include "platform/system_error_text.h"
#include "text/unicode.h"

namespace platform {
namespace {

const char16_t* JapaneseText(int error) {
    switch (error) {
        case ENOSPC:
        // A used-up quota reads as a full disk, though other users may still have room on it.
        case EDQUOT:
            return u"ディスクの空き容量が足りません";
        case EACCES:
        case EPERM:
            return u"アクセスが許可されていません";
        case EROFS:
            return u"読み取り専用の場所のため書き込めません";
        case ENOENT:
            return u"ファイルまたはフォルダーが見つかりません";
        case EMFILE:
        case ENFILE:
            return u"同時に開けるファイルの数が上限に達しています";
        case ENOMEM:
            return u"メモリが不足しています";
        case EFBIG:
            return u"ファイルの大きさが上限を超えます";
        case EISDIR:
            return u"ファイルではなくフォルダーです";
        case ENOTDIR:
            return u"フォルダーではありません";
        case EEXIST:
            return u"同じ名前のものが既にあります";
        // Given for too many links on the way, and also by an open with O_NOFOLLOW that meets a
        // link.
        case ELOOP:
            return u"リンクのため使えません";
        case ENAMETOOLONG:
            return u"名前が長すぎます";
        case EIO:
            return u"ディスクの読み書きに失敗しました";
        default:
            return u"システムのエラーが発生しました";
    }
}

}  // namespace

std::u16string SystemErrorText(int error) {
    return std::u16string(JapaneseText(error)) + u"（" + text::Utf8ToUtf16(std::strerror(error)) +
           u"）";
}

// A later library call may change errno, so this must be read straight after the failure.
int LastSystemError() { return errno; }

bool IsAlreadyThere(int error) { return error == EEXIST; }

}  // namespace platform
