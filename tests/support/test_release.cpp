/*
 * Makes an Ed25519 key pair with OpenSSL, keeps the public half as PEM text and signs bytes with
 * the private half. A separate function gives a SHA-256 as lowercase hex.
 */
#include "tests/support/test_release.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace velkoria::test_support {

TestReleaseKey::TestReleaseKey() {
    EVP_PKEY* made = nullptr;
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_keygen(context.get(), &made) != 1) {
        throw std::runtime_error("cannot make a test key");
    }
    // The shared_ptr carries its deleter, so copies of the object share one key and the last one
    // frees it.
    key_.reset(made, &EVP_PKEY_free);
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(pem.get(), key_.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(pem.get(), &data);
    // The memory belongs to the BIO, so the text is copied while pem still lives.
    publicPem_.assign(data, static_cast<size_t>(size));
}

std::string TestReleaseKey::Sign(std::string_view bytes) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    unsigned char signature[64];
    size_t length = sizeof signature;
    // Ed25519 does its own hashing, so no digest is named, and it takes the whole message in one
    // call.
    if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
        EVP_DigestSign(context.get(), signature, &length,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
        throw std::runtime_error("cannot sign");
    }
    // Four characters for every three bytes begun, and a closing zero: 64 bytes need 4 * 22 + 1 =
    // 89, of which `written` counts 88.
    std::vector<unsigned char> text(4 * ((length + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(text.data(), signature, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(written)) +
           "\n";
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char sum[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), sum, &length, EVP_sha256(), nullptr);
    // Each snprintf writes two digits and a zero, which the next pair overwrites; the extra
    // character holds the last zero until pop_back.
    std::string hex(2 * length + 1, '\0');
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(&hex[2 * i], 3, "%02x", sum[i]);
    }
    hex.pop_back();
    return hex;
}

}  // namespace velkoria::test_support
