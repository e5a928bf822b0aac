/*
 * Verifies an Ed25519 signature over a message with OpenSSL. The base64 text is first brought to
 * raw bytes, then the PEM key is read, and last the message is checked in one call; a failure at
 * any step gives false.
 */
#include "tidewatch/release_signature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <vector>

namespace tidewatch {
namespace {

constexpr size_t kSignatureBytes = 64;

// The bytes of base64 text; nothing for text that is no base64 of a
// signature's length.
std::vector<unsigned char> SignatureBytes(std::string_view text) {
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            compact += c;
        }
    }
    // 64 bytes are 88 characters, the last two "=".
    if (compact.size() != 88) {
        return {};
    }
    // EVP_DecodeBlock writes three bytes for every four characters and counts padding as zero
    // bytes: 88 / 4 * 3 = 66, not 64. It returns -1 for characters outside the alphabet.
    std::vector<unsigned char> bytes(66);
    const int decoded =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                        static_cast<int>(compact.size()));
    if (decoded != 66) {
        return {};
    }
    // Drops the two bytes that the padding added.
    bytes.resize(kSignatureBytes);
    return bytes;
}

}  // namespace

bool IsSignedByReleaseKey(std::string_view message, std::string_view signature,
                          std::string_view publicKey) {
    const std::vector<unsigned char> bytes = SignatureBytes(signature);
    if (bytes.empty()) {
        return false;
    }
    // The BIO reads the caller's memory without copying it, so `publicKey` has to stay alive until
    // the key is read.
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(
        BIO_new_mem_buf(publicKey.data(), static_cast<int>(publicKey.size())), &BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        pem ? PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        return false;
    }
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    // Ed25519 hashes internally, so no digest is named. OpenSSL may report failure as zero or as a
    // negative number, hence the comparison with 1.
    return context &&
           EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), bytes.data(), bytes.size(),
                            reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

}  // namespace tidewatch
