#pragma once

#include <memory>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace velkoria::test_support {

// A release key made for a test, as scripts/sign_release.sh makes one.
class TestReleaseKey {
  public:
    TestReleaseKey();

    // The public key in PEM, as the edition carries it.
    const std::string& PublicPem() const { return publicPem_; }
    // The signature of the bytes in base64 on one line, as manifest.sig holds it.
    std::string Sign(std::string_view bytes) const;

  private:
    std::shared_ptr<EVP_PKEY> key_;
    std::string publicPem_;
};

// The SHA-256 of the bytes, as sha256sum prints it.
std::string Sha256Hex(std::string_view bytes);

}  // namespace velkoria::test_support
