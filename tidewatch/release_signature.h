#pragma once

#include <string>
#include <string_view>

namespace tidewatch {

// A release is signed with the project's release key (Ed25519): the
// signature covers the manifest's bytes exactly as they stand in the update
// source, and so the edition, the archive's name and its SHA-256 that they
// name. The public key comes with each edition, beside the checker.
inline constexpr char kReleaseKeyFile[] = "release_key.pem";
// Beside the manifest: the signature in base64, on one line.
inline constexpr char kSignatureFile[] = "manifest.sig";

// True when `signature` (base64, spaces and line breaks ignored) is the
// release key's signature of `message`; `publicKey` is the key in PEM.
// False for a key or a signature that cannot be read.
bool IsSignedByReleaseKey(std::string_view message, std::string_view signature,
                          std::string_view publicKey);

}  // namespace tidewatch
