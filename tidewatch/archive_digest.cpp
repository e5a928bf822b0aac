#include "tidewatch/archive_digest.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

#include "platform/path_text.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {

std::string CopyWithSha256(const std::string& fromPath, const std::string& toPath) {
    std::ifstream from(fromPath, std::ios::binary);
    if (!from) {
        throw CheckFailure(u"「" + platform::PathText(fromPath) + u"」を読めません。");
    }
    std::ofstream to(toPath, std::ios::binary | std::ios::trunc);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(),
                                                                         &EVP_MD_CTX_free);
    if (!to || !digest || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1) {
        throw CheckFailure(u"「" + platform::PathText(toPath) + u"」を作れません。");
    }
    std::array<char, 1 << 16> buffer;
    while (from) {
        from.read(buffer.data(), buffer.size());
        const std::streamsize got = from.gcount();
        if (got > 0) {
            EVP_DigestUpdate(digest.get(), buffer.data(), static_cast<size_t>(got));
            to.write(buffer.data(), got);
        }
    }
    if (from.bad() || !to.flush()) {
        throw CheckFailure(u"「" + platform::PathText(fromPath) + u"」を写せません。");
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> sum;
    unsigned int length = 0;
    EVP_DigestFinal_ex(digest.get(), sum.data(), &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[sum[i] >> 4];
        hex += kHex[sum[i] & 15];
    }
    return hex;
}

}  // namespace tidewatch
