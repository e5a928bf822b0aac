/*
 * Copies a file in pieces of up to 64 KiB and feeds each piece to SHA-256 before writing it, so
 * one pass over the source gives both the copy and its sum. The source is opened before the new
 * file is created, so an unreadable source ends the call with nothing made at the destination.
 * Platform exceptions come out as CheckFailure, with the path quoted before the reason.
 */
#include "tidewatch/archive_digest.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "platform/exceptions.h"
#include "platform/file_reader.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

std::u16string Quoted(const std::string& path) { return u"「" + platform::PathText(path) + u"」"; }

}  // namespace

std::string CopyWithSha256(const std::string& fromPath, const std::string& toPath) {
    std::u16string reason;
    const std::unique_ptr<platform::FileReader> from = platform::FileReader::Open(fromPath, reason);
    if (!from) {
        throw CheckFailure(Quoted(fromPath) + u"を読めません。\n" + reason);
    }
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(),
                                                                         &EVP_MD_CTX_free);
    std::unique_ptr<platform::NewFile> to;
    try {
        to = platform::NewFile::Create(toPath);
    } catch (const platform::Exception& failure) {
        throw CheckFailure(Quoted(toPath) + u"を作れません。\n" + failure.Message());
    }
    if (!to || !digest || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1) {
        throw CheckFailure(Quoted(toPath) + u"を作れません。");
    }
    std::array<char, 1 << 16> buffer;
    try {
        // Only the `got` bytes just read are hashed and written; what lies behind them in the
        // buffer is stale. A read of 0 ends the loop.
        for (std::size_t got; (got = from->Read(buffer.data(), buffer.size())) > 0;) {
            EVP_DigestUpdate(digest.get(), buffer.data(), got);
            to->Write(std::string_view(buffer.data(), got));
        }
        // Reached only after the last Write has returned: a throw before it skips Keep.
        to->Keep();
    } catch (const platform::Exception& failure) {
        throw CheckFailure(Quoted(fromPath) + u"を写せません。\n" + failure.Message());
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum;
    unsigned int length = 0;
    EVP_DigestFinal_ex(digest.get(), sum.data(), &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // High half first: the byte 0x3A gives "3", then "a".
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[sum[i] >> 4];
        hex += kHex[sum[i] & 15];
    }
    return hex;
}

}  // namespace tidewatch
